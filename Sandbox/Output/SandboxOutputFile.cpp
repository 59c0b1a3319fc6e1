/*
 * Sends a std::ostream to a POSIX descriptor through a 64 KiB buffer and keeps the first error
 * number until the next Attach. Text goes from StreamOfBuffer into FBuffer, and overflow, sync and
 * Detach all drain it through WriteBuffered. Once a write has failed, later text is dropped and
 * Close reports the kept error.
 */
#include "SandboxOutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

class FSandboxOutputFile::FBuffer final : public std::streambuf
{
public:
	FBuffer()
	    : Bytes(BufferSize)
	{
		setp(Bytes.data(), Bytes.data() + Bytes.size());
	}

	void Attach(int InDescriptor, bool bInOwned)
	{
		Descriptor = InDescriptor;
		bOwned = bInOwned;
		Error = 0;
	}
	bool IsAttached() const { return Descriptor >= 0; }

	/** Writes what is left and lets the file go; the first error number, or 0. */
	int Detach()
	{
		WriteBuffered();
		// Closing can bring up a late write error, so its result counts unless an earlier error is
		// kept. Standard output is not owned and stays open.
		if (bOwned && Descriptor >= 0 && ::close(Descriptor) != 0 && Error == 0)
		{
			Error = errno;
		}
		Descriptor = -1;
		return Error;
	}

protected:
	int_type overflow(int_type Character) override
	{
		if (!WriteBuffered())
		{
			return traits_type::eof();
		}
		// After draining there is room for the pending character. An eof argument means there is
		// none, and not_eof keeps the return value from reading as a failure.
		if (!traits_type::eq_int_type(Character, traits_type::eof()))
		{
			*pptr() = traits_type::to_char_type(Character);
			pbump(1);
		}
		return traits_type::not_eof(Character);
	}

	int sync() override { return WriteBuffered() ? 0 : -1; }

private:
	static constexpr size_t BufferSize = 1 << 16;

	bool WriteBuffered()
	{
		const char* Next = pbase();
		while (Next < pptr() && Error == 0)
		{
			const ssize_t Written = Descriptor >= 0 ? ::write(Descriptor, Next, static_cast<size_t>(pptr() - Next)) : -1;
			if (Written < 0 && errno == EINTR)
			{
				continue;
			}
			if (Written <= 0)
			{
				Error = Descriptor >= 0 ? (Written < 0 ? errno : EIO) : EBADF;
				break;
			}
			// A write may take only part of the bytes: with 100 left and 60 taken, the next call
			// gets the other 40.
			Next += Written;
		}
		// The buffer starts afresh after a failure too, so unwritten bytes are not tried again.
		setp(Bytes.data(), Bytes.data() + Bytes.size());
		return Error == 0;
	}

	std::vector<char> Bytes;
	int Descriptor = -1;
	bool bOwned = false;
	int Error = 0;
};

// Buffer has to be declared before StreamOfBuffer, because members are built in that order and the
// stream takes its pointer.
FSandboxOutputFile::FSandboxOutputFile()
    : Buffer(std::make_unique<FBuffer>())
    , StreamOfBuffer(Buffer.get())
{
}

FSandboxOutputFile::~FSandboxOutputFile()
{
	// A failure is not reported here, so call Close first to learn of it; detaching a second time
	// then does nothing.
	Buffer->Detach();
}

bool FSandboxOutputFile::Open(const std::string& Path, std::string& OutError)
{
	const int Descriptor = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
	if (Descriptor < 0)
	{
		OutError = std::strerror(errno);
		return false;
	}
	Buffer->Attach(Descriptor, true);
	// Clears the error state of an earlier use, which would make the stream refuse new text.
	StreamOfBuffer.clear();
	return true;
}

void FSandboxOutputFile::OpenStandardOutput()
{
	Buffer->Attach(STDOUT_FILENO, false);
	StreamOfBuffer.clear();
}

bool FSandboxOutputFile::IsOpen() const
{
	return Buffer->IsAttached();
}

bool FSandboxOutputFile::Close(std::string& OutError)
{
	StreamOfBuffer.flush();
	const int Error = Buffer->Detach();
	if (Error != 0)
	{
		OutError = std::strerror(Error);
		return false;
	}
	return true;
}

/*
 * Streams output through a buffer into a descriptor and puts a regular file in place only once it
 * has been written and closed without error. Open chooses between a temporary file beside the
 * target and writing in place, and Close flushes, detaches and then renames. The buffer keeps the
 * first error it meets, so a failure in the middle of a long write still reaches Close. Destroying
 * the object without Close discards the temporary file.
 */
#include "SandboxOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

class FSandboxOutputFile::FBuffer final : public std::streambuf
{
public:
	FBuffer()
	    : Bytes(BufferSize)
	{
		// The whole vector is the put area, so overflow is reached only once all of it is filled.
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
		// Closing can be the first call to report a failed write, so its error counts unless an
		// earlier one is already kept. Standard output is not owned and stays open.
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
		// An eof argument asks only for a flush; not_eof then turns it into a value that does not
		// read as failure.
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
		// A write may take only part of the bytes, so the loop goes on from where it stopped. Once
		// Error is set nothing more is written until the next Attach.
		while (Next < pptr() && Error == 0)
		{
			const ssize_t Written = Descriptor >= 0 ? ::write(Descriptor, Next, static_cast<size_t>(pptr() - Next)) : -1;
			if (Written < 0 && errno == EINTR)
			{
				continue;
			}
			if (Written <= 0)
			{
				// A write of zero bytes sets no errno, so it is reported as EIO instead of being
				// retried forever.
				Error = Descriptor >= 0 ? (Written < 0 ? errno : EIO) : EBADF;
				break;
			}
			Next += Written;
		}
		// The buffer is emptied after a failure too, which drops the unwritten bytes.
		setp(Bytes.data(), Bytes.data() + Bytes.size());
		return Error == 0;
	}

	std::vector<char> Bytes;
	int Descriptor = -1;
	bool bOwned = false;
	int Error = 0;
};

// The stream takes the buffer's address, so Buffer must stay declared before StreamOfBuffer.
FSandboxOutputFile::FSandboxOutputFile()
    : Buffer(std::make_unique<FBuffer>())
    , StreamOfBuffer(Buffer.get())
{
}

namespace
{
	/** A device or a pipe (/dev/stdout, /dev/full) is written as it is: only a file can be replaced. */
	bool IsReplaceable(const std::string& Path)
	{
		struct stat Status = {};
		// A path that does not exist yet counts as replaceable. Other stat errors lead to a direct
		// open, which reports the reason.
		return ::stat(Path.c_str(), &Status) != 0 ? errno == ENOENT : S_ISREG(Status.st_mode);
	}

	/** Creates ".name.<pid>.<n>.tmp" beside Path, a name no other file has; -1 with errno set on failure. */
	int CreateTemporaryBeside(const std::string& Path, std::string& OutTemporaryPath)
	{
		const std::filesystem::path Target(Path);
		for (int Attempt = 0; Attempt < 100; ++Attempt)
		{
			const std::string Name = "." + Target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(Attempt) + ".tmp";
			OutTemporaryPath = (Target.parent_path() / Name).string();
			// O_EXCL refuses a name already in use, and the next number is tried; for "out.svg"
			// the first name ends in ".0.tmp". Any other error would recur, so it is returned at
			// once.
			const int Descriptor = ::open(OutTemporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
			if (Descriptor >= 0 || errno != EEXIST)
			{
				return Descriptor;
			}
		}
		errno = EEXIST;
		return -1;
	}
}

FSandboxOutputFile::~FSandboxOutputFile()
{
	Buffer->Detach();
	RemoveTemporary();
}

bool FSandboxOutputFile::Open(const std::string& Path, std::string& OutError)
{
	TargetPath = Path;
	TemporaryPath.clear();
	const bool bReplaceable = IsReplaceable(Path);
	const int Descriptor = bReplaceable ? CreateTemporaryBeside(Path, TemporaryPath) : ::open(Path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
	if (Descriptor < 0)
	{
		OutError = std::strerror(errno);
		// Cleared because no file was created here, and RemoveTemporary must not delete one that
		// already had this name.
		TemporaryPath.clear();
		return false;
	}
	Buffer->Attach(Descriptor, true);
	// Error bits left from earlier use would make the stream refuse every write.
	StreamOfBuffer.clear();
	return true;
}

void FSandboxOutputFile::OpenStandardOutput()
{
	TemporaryPath.clear();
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
	// Detaching comes before the rename, so that errors from the last write and from closing are
	// known while the old file is still in place.
	int Error = Buffer->Detach();
	if (Error == 0 && !TemporaryPath.empty())
	{
		if (std::rename(TemporaryPath.c_str(), TargetPath.c_str()) == 0)
		{
			TemporaryPath.clear();
		}
		else
		{
			Error = errno;
		}
	}
	// Does nothing after a successful rename, which cleared the path; after a failure it deletes
	// the partial file.
	RemoveTemporary();
	if (Error != 0)
	{
		OutError = std::strerror(Error);
		return false;
	}
	return true;
}

void FSandboxOutputFile::RemoveTemporary()
{
	if (!TemporaryPath.empty())
	{
		::unlink(TemporaryPath.c_str());
		TemporaryPath.clear();
	}
}

#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

/**
 * A file, or standard output, written through a large buffer, that remembers why a write failed:
 * a full disk shows only when the buffer is written, often at the very end, and must not pass for
 * a file written.
 */
class FSandboxOutputFile
{
public:
	FSandboxOutputFile();
	~FSandboxOutputFile();
	FSandboxOutputFile(const FSandboxOutputFile&) = delete;
	FSandboxOutputFile& operator=(const FSandboxOutputFile&) = delete;

	/** Creates or empties the file at Path; false with the system's reason in OutError. */
	bool Open(const std::string& Path, std::string& OutError);
	/** Writes to standard output, which Close flushes and leaves open. */
	void OpenStandardOutput();
	bool IsOpen() const;

	std::ostream& Stream() { return StreamOfBuffer; }
	/** Writes what is buffered and closes the file; false with the reason when any write failed. */
	bool Close(std::string& OutError);

private:
	class FBuffer;
	std::unique_ptr<FBuffer> Buffer;
	std::ostream StreamOfBuffer;
};

#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

/**
 * A file, or standard output, written through a large buffer, that remembers why a write failed:
 * a full disk shows only when the buffer is written, often at the very end, and must not pass for
 * a file written. A file is written beside its place under a name of its own and renamed into
 * place when whole, so that a write that fails leaves the file that was there before untouched.
 */
class FSandboxOutputFile
{
public:
	FSandboxOutputFile();
	~FSandboxOutputFile();
	FSandboxOutputFile(const FSandboxOutputFile&) = delete;
	FSandboxOutputFile& operator=(const FSandboxOutputFile&) = delete;

	/** Starts the file for Path (nothing at Path changes until Close); false with the system's reason in OutError. */
	bool Open(const std::string& Path, std::string& OutError);
	/** Writes to standard output, which Close flushes and leaves open. */
	void OpenStandardOutput();
	bool IsOpen() const;

	std::ostream& Stream() { return StreamOfBuffer; }
	/** Writes what is buffered and puts the file in place; false with the reason when any write failed. */
	bool Close(std::string& OutError);

private:
	void RemoveTemporary();

	class FBuffer;
	std::unique_ptr<FBuffer> Buffer;
	std::ostream StreamOfBuffer;
	std::string TargetPath;
	/** Where the file is written until Close renames it to TargetPath; empty when written in place. */
	std::string TemporaryPath;
};

#include "UObject/Object.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace
{
	// Sanitized builds allocate each object on its own, so that the use of a freed one is still caught.
#if defined(__SANITIZE_ADDRESS__)
	constexpr bool bPooled = false;
#else
	constexpr bool bPooled = true;
#endif

	constexpr size_t Granularity = 16;
	constexpr size_t MaxPooledSize = 1024;
	constexpr size_t ChunkBytes = size_t{64} * 1024;

	/**
	 * The blocks of one size, the freed ones first, then each chunk's in order. Chunks live as long
	 * as the process, as the object array does; objects are made and freed on the game thread only.
	 */
	struct FObjectPool
	{
		void* FreeList = nullptr;
		uint8* Next = nullptr;
		uint8* End = nullptr;
	};

	bool IsPooled(size_t Size)
	{
		return bPooled && Size > 0 && Size <= MaxPooledSize;
	}

	FObjectPool& GetPool(size_t Size)
	{
		static FObjectPool Pools[MaxPooledSize / Granularity];
		return Pools[(Size - 1) / Granularity];
	}

	void* TakeBlock(FObjectPool& Pool, size_t Size)
	{
		if (void* const Freed = Pool.FreeList)
		{
			Pool.FreeList = *static_cast<void**>(Freed);
			return Freed;
		}
		const size_t BlockBytes = (Size + Granularity - 1) / Granularity * Granularity;
		if (!Pool.Next || BlockBytes > static_cast<size_t>(Pool.End - Pool.Next))
		{
			Pool.Next = static_cast<uint8*>(::operator new(ChunkBytes));
			Pool.End = Pool.Next + ChunkBytes;
		}
		void* const Block = Pool.Next;
		Pool.Next += BlockBytes;
		return Block;
	}
}

void* UObject::operator new(size_t Size)
{
	return IsPooled(Size) ? TakeBlock(GetPool(Size), Size) : ::operator new(Size);
}

void UObject::operator delete(void* Memory, size_t Size)
{
	if (!Memory)
	{
		return;
	}
	if (!IsPooled(Size))
	{
		// Unsized: not every compiler the stand-in builds with has sized deallocation.
		::operator delete(Memory);
		return;
	}
	FObjectPool& Pool = GetPool(Size);
	*static_cast<void**>(Memory) = Pool.FreeList;
	Pool.FreeList = Memory;
}

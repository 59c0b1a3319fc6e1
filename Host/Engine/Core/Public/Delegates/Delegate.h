#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <functional>
#include <memory>
#include <utility>

template <typename FuncType>
class TDelegate;

template <typename FuncType>
class TMulticastDelegate;

/**
 * The engine's single-cast delegate: one binding or none, copied with what it holds. An object
 * binding holds its object weakly; once the object is gone the delegate counts as unbound.
 */
template <typename... ParamTypes>
class TDelegate<void(ParamTypes...)>
{
public:
	template <class UserClass>
	static TDelegate CreateUObject(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...))
	{
		TDelegate Delegate;
		Delegate.BindUObject(InUserObject, InFunc);
		return Delegate;
	}
	template <typename FunctorType>
	static TDelegate CreateLambda(FunctorType&& InFunctor)
	{
		TDelegate Delegate;
		Delegate.BindLambda(std::forward<FunctorType>(InFunctor));
		return Delegate;
	}

	template <class UserClass>
	void BindUObject(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...))
	{
		TWeakObjectPtr<UserClass> WeakObject(InUserObject);
		Call = [WeakObject, InFunc](ParamTypes... Params)
		{
			if (UserClass* Object = WeakObject.Get())
			{
				(Object->*InFunc)(Params...);
			}
		};
		IsObjectAlive = [WeakObject]()
		{ return WeakObject.IsValid(); };
	}
	template <typename FunctorType>
	void BindLambda(FunctorType&& InFunctor)
	{
		Call = std::function<void(ParamTypes...)>(std::forward<FunctorType>(InFunctor));
		IsObjectAlive = nullptr;
	}
	void Unbind()
	{
		Call = nullptr;
		IsObjectAlive = nullptr;
	}

	bool IsBound() const { return Call && (!IsObjectAlive || IsObjectAlive()); }

	/** Calls the binding when there is a live one; false when nothing was called. */
	bool ExecuteIfBound(ParamTypes... Params) const
	{
		if (!IsBound())
		{
			return false;
		}
		// Copied out: the call may rebind or unbind this delegate.
		const std::function<void(ParamTypes...)> Copy = Call;
		Copy(Params...);
		return true;
	}

private:
	std::function<void(ParamTypes...)> Call;
	std::function<bool()> IsObjectAlive;
};

/**
 * The engine's multicast delegate. A broadcast calls the bindings last bound first, as the engine's
 * does. Object bindings hold their object weakly and are skipped once it is gone. Bindings may be
 * added or removed while a broadcast runs: a removed binding is not called again, and one added
 * during a broadcast waits for the next.
 */
template <typename... ParamTypes>
class TMulticastDelegate<void(ParamTypes...)>
{
public:
	TMulticastDelegate() = default;
	// A copied delegate would carry handles that the original's owner no longer controls.
	TMulticastDelegate(const TMulticastDelegate&) = delete;
	TMulticastDelegate& operator=(const TMulticastDelegate&) = delete;

	template <class UserClass>
	FDelegateHandle AddUObject(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...))
	{
		TWeakObjectPtr<UserClass> WeakObject(InUserObject);
		return AddBinding(
		    InUserObject,
		    [WeakObject, InFunc](ParamTypes... Params)
		    {
			    if (UserClass* Object = WeakObject.Get())
			    {
				    (Object->*InFunc)(Params...);
			    }
		    },
		    [WeakObject]()
		    { return WeakObject.IsValid(); });
	}
	template <class UserClass>
	FDelegateHandle AddUObject(const UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...) const)
	{
		TWeakObjectPtr<const UserClass> WeakObject(InUserObject);
		return AddBinding(
		    InUserObject,
		    [WeakObject, InFunc](ParamTypes... Params)
		    {
			    if (const UserClass* Object = WeakObject.Get())
			    {
				    (Object->*InFunc)(Params...);
			    }
		    },
		    [WeakObject]()
		    { return WeakObject.IsValid(); });
	}
	template <class UserClass>
	FDelegateHandle AddRaw(UserClass* InUserObject, void (UserClass::*InFunc)(ParamTypes...))
	{
		return AddBinding(
		    InUserObject, [InUserObject, InFunc](ParamTypes... Params)
		    { (InUserObject->*InFunc)(Params...); },
		    nullptr);
	}
	template <typename FunctorType>
	FDelegateHandle AddLambda(FunctorType&& InFunctor)
	{
		return AddBinding(nullptr, std::function<void(ParamTypes...)>(std::forward<FunctorType>(InFunctor)), nullptr);
	}

	/** True when a binding with this handle existed and is now gone. */
	bool Remove(FDelegateHandle Handle)
	{
		for (FBinding& Binding : Bindings)
		{
			if (Binding.Handle == Handle && !Binding.bRemoved)
			{
				Binding.bRemoved = true;
				CompactIfIdle();
				return true;
			}
		}
		return false;
	}
	int32 RemoveAll(const void* InUserObject)
	{
		int32 Removed = 0;
		for (FBinding& Binding : Bindings)
		{
			if (!Binding.bRemoved && Binding.UserObject && Binding.UserObject == InUserObject)
			{
				Binding.bRemoved = true;
				++Removed;
			}
		}
		CompactIfIdle();
		return Removed;
	}
	void Clear()
	{
		for (FBinding& Binding : Bindings)
		{
			Binding.bRemoved = true;
		}
		CompactIfIdle();
	}

	bool IsBound() const
	{
		return Bindings.ContainsByPredicate([](const FBinding& Binding)
		                                    { return Binding.IsLive(); });
	}
	bool IsBoundToObject(const void* InUserObject) const
	{
		return InUserObject && Bindings.ContainsByPredicate([InUserObject](const FBinding& Binding)
		                                                    { return Binding.IsLive() && Binding.UserObject == InUserObject; });
	}
	/** Live bindings: not removed, and their object (if any) still exists. */
	int32 NumBindings() const
	{
		int32 Count = 0;
		for (const FBinding& Binding : Bindings)
		{
			Count += Binding.IsLive() ? 1 : 0;
		}
		return Count;
	}

	void Broadcast(ParamTypes... Params) const
	{
		++BroadcastDepth;
		// Bindings added by a call land past the start and are not reached; none move before the compaction.
		for (int32 Index = Bindings.Num() - 1; Index >= 0; --Index)
		{
			if (Bindings[Index].IsLive())
			{
				// Held by its own pointer: the call may add bindings and so move the array's storage,
				// but not the function, so nothing is copied or allocated here.
				const std::shared_ptr<const std::function<void(ParamTypes...)>> Call = Bindings[Index].Call;
				(*Call)(Params...);
			}
		}
		--BroadcastDepth;
		CompactIfIdle();
	}

private:
	struct FBinding
	{
		FDelegateHandle Handle;
		const void* UserObject = nullptr;
		std::shared_ptr<const std::function<void(ParamTypes...)>> Call;
		std::function<bool()> IsObjectAlive;
		bool bRemoved = false;

		bool IsLive() const { return !bRemoved && (!IsObjectAlive || IsObjectAlive()); }
	};

	FDelegateHandle AddBinding(const void* UserObject, std::function<void(ParamTypes...)> Call, std::function<bool()> IsObjectAlive)
	{
		FBinding& Binding = Bindings.Emplace_GetRef();
		Binding.Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
		Binding.UserObject = UserObject;
		Binding.Call = std::make_shared<const std::function<void(ParamTypes...)>>(std::move(Call));
		Binding.IsObjectAlive = std::move(IsObjectAlive);
		return Binding.Handle;
	}

	void CompactIfIdle() const
	{
		if (BroadcastDepth == 0)
		{
			Bindings.RemoveAll([](const FBinding& Binding)
			                   { return Binding.bRemoved; });
		}
	}

	mutable TArray<FBinding> Bindings;
	mutable int32 BroadcastDepth = 0;
};

#define DECLARE_DELEGATE(DelegateName) typedef TDelegate<void()> DelegateName
#define DECLARE_DELEGATE_OneParam(DelegateName, Param1Type) typedef TDelegate<void(Param1Type)> DelegateName
#define DECLARE_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) typedef TDelegate<void(Param1Type, Param2Type)> DelegateName

#define DECLARE_MULTICAST_DELEGATE(DelegateName) typedef TMulticastDelegate<void()> DelegateName
#define DECLARE_MULTICAST_DELEGATE_OneParam(DelegateName, Param1Type) typedef TMulticastDelegate<void(Param1Type)> DelegateName
#define DECLARE_MULTICAST_DELEGATE_TwoParams(DelegateName, Param1Type, Param2Type) typedef TMulticastDelegate<void(Param1Type, Param2Type)> DelegateName
#define DECLARE_MULTICAST_DELEGATE_ThreeParams(DelegateName, Param1Type, Param2Type, Param3Type) typedef TMulticastDelegate<void(Param1Type, Param2Type, Param3Type)> DelegateName

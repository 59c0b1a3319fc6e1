// Multicast delegates: the order of calls, weak object bindings, and changes made while a broadcast
// runs. Single-cast delegates: one binding, weak for objects, and nothing called when unbound.

#include "Delegates/Delegate.h"
#include "ZRReflectionProbe.h"
#include "ZRTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// Binds lambdas, raw listeners and a probe object to delegates, calls them with small
	// integers, and compares what the callees recorded with what should have reached them.
	// FListener is the shared recorder, and it can also remove a binding while the broadcast that
	// called it is still running. Several tests rest on the order of calls: the binding added last
	// runs first, so the order of the Add calls in a test is part of its setup. Object bindings
	// need a test world to create the probe in, while raw and lambda bindings need none.
	DECLARE_MULTICAST_DELEGATE_OneParam(FIntEvent, int32);
	DECLARE_DELEGATE_OneParam(FIntCallback, int32);

	/** Records calls, and can change the delegate from inside a call. */
	struct FListener
	{
		std::vector<int32> Received;
		// Null by default, so a listener only records until a test sets both this and
		// HandleToRemove.
		FIntEvent* Delegate = nullptr;
		FDelegateHandle HandleToRemove;

		void OnEvent(int32 Value)
		{
			Received.push_back(Value);
			// The handle stays valid after the removal, so a later event would call Remove again,
			// which then finds nothing and returns false.
			if (Delegate && HandleToRemove.IsValid())
			{
				Delegate->Remove(HandleToRemove);
			}
		}
	};
}

TEST(ZRStandIn_Delegate, HandlesAreUnsetUntilABindingIssuesThem)
{
	FIntEvent Delegate;
	FDelegateHandle Unset;
	EXPECT_FALSE(Unset.IsValid());
	FListener Listener;
	const FDelegateHandle First = Delegate.AddRaw(&Listener, &FListener::OnEvent);
	// The same object and method are bound twice on purpose: each binding has its own handle, so
	// removing First leaves Second in place.
	const FDelegateHandle Second = Delegate.AddRaw(&Listener, &FListener::OnEvent);
	EXPECT_TRUE(First.IsValid());
	EXPECT_NE(First, Second);
	EXPECT_TRUE(Delegate.Remove(First));
	EXPECT_FALSE(Delegate.Remove(First)) << "a removed binding cannot be removed twice";
	EXPECT_TRUE(First.IsValid()) << "removal does not reset the caller's handle";
}

TEST(ZRStandIn_Delegate, BroadcastsTheLastBoundFirst)
{
	FIntEvent Delegate;
	std::vector<int32> Order;
	for (int32 Binding = 1; Binding <= 3; ++Binding)
	{
		// Binding is captured by value because the loop variable changes and is gone before the
		// broadcast. Order is captured by reference so that the three lambdas write to one list.
		Delegate.AddLambda([&Order, Binding](int32)
		                   { Order.push_back(Binding); });
	}
	Delegate.Broadcast(0);
	EXPECT_EQ(Order, (std::vector<int32>{3, 2, 1}));
}

TEST(ZRStandIn_Delegate, ObjectBindingsAreWeak)
{
	FZRTestWorld TestWorld;
	FIntEvent Delegate;
	UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	int32 Calls = 0;
	// This binding outlives the probe's. Calls reaching 2 shows that the second broadcast did run
	// and passed over only the dead binding.
	Delegate.AddLambda([&Calls](int32)
	                   { ++Calls; });
	Delegate.AddUObject(Probe, &UZRReflectionProbe::CountEvent);
	EXPECT_TRUE(Delegate.IsBoundToObject(Probe));
	Delegate.Broadcast(1);
	EXPECT_EQ(Probe->Count, 1);

	Probe->MarkAsGarbage();
	EXPECT_FALSE(Delegate.IsBoundToObject(Probe)) << "a binding whose object is gone is not live";
	Delegate.Broadcast(2);
	EXPECT_EQ(Probe->Count, 1) << "a binding whose object is gone is not called";
	EXPECT_EQ(Calls, 2);
}

TEST(ZRStandIn_Delegate, RemovalDuringBroadcastStopsLaterCalls)
{
	FIntEvent Delegate;
	FListener Remover;
	FListener Removed;
	Remover.Delegate = &Delegate;
	Remover.HandleToRemove = Delegate.AddRaw(&Removed, &FListener::OnEvent);
	// Bound second, so it is called first and removes the other binding in time. In the opposite
	// order Removed would already have received 7.
	Delegate.AddRaw(&Remover, &FListener::OnEvent);

	Delegate.Broadcast(7);
	EXPECT_EQ(Remover.Received, std::vector<int32>{7});
	EXPECT_TRUE(Removed.Received.empty()) << "a binding removed by an earlier call of the same broadcast is not called";
	EXPECT_EQ(Delegate.NumBindings(), 1);
}

TEST(ZRStandIn_Delegate, SelfRemovalDuringBroadcastIsSafe)
{
	FIntEvent Delegate;
	FListener Listener;
	Listener.Delegate = &Delegate;
	// The handle is that of the very binding that makes the call. The first broadcast records 1
	// and unbinds the listener, so the second finds nothing to call.
	Listener.HandleToRemove = Delegate.AddRaw(&Listener, &FListener::OnEvent);
	Delegate.Broadcast(1);
	Delegate.Broadcast(2);
	EXPECT_EQ(Listener.Received, std::vector<int32>{1});
	EXPECT_FALSE(Delegate.IsBound());
}

TEST(ZRStandIn_Delegate, BindingsAddedDuringBroadcastWaitForTheNext)
{
	FIntEvent Delegate;
	FListener Late;
	Delegate.AddLambda([&Delegate, &Late](int32 Value)
	                   {
		// Without this test the broadcast of 2 would bind Late a second time.
		if (Value == 1)
		{
			Delegate.AddRaw(&Late, &FListener::OnEvent);
		} });
	Delegate.Broadcast(1);
	EXPECT_TRUE(Late.Received.empty());
	Delegate.Broadcast(2);
	EXPECT_EQ(Late.Received, std::vector<int32>{2});
}

TEST(ZRStandIn_Delegate, ACallThatMovesTheBindingsKeepsItsOwnState)
{
	FIntEvent Delegate;
	std::vector<int32> Seen;
	// Two references, small enough to be held inside the binding itself: a call that read them from
	// where the binding stood before the list moved would read freed memory.
	Delegate.AddLambda([&Delegate, &Seen](int32 Value)
	                   {
		for (int32 Index = 0; Index < 64; ++Index)
		{
			Delegate.AddLambda([](int32) {});
		}
		Seen.push_back(Value); });
	Delegate.Broadcast(1);
	EXPECT_EQ(Seen, std::vector<int32>{1});
	// The lambda itself and the 64 it added.
	EXPECT_EQ(Delegate.NumBindings(), 65);
}

TEST(ZRStandIn_Delegate, SingleCastHoldsOneBindingAndCallsNothingUnbound)
{
	FIntCallback Callback;
	EXPECT_FALSE(Callback.IsBound());
	EXPECT_FALSE(Callback.ExecuteIfBound(1));

	std::vector<int32> First;
	std::vector<int32> Second;
	Callback.BindLambda([&First](int32 Value)
	                    { First.push_back(Value); });
	Callback.BindLambda([&Second](int32 Value)
	                    { Second.push_back(Value); });
	// Taken after the second bind and before Unbind, so it holds the lambda that writes to Second.
	// That lambda captures by reference, so 2 from Callback and 4 from Copy land in the same
	// vector.
	const FIntCallback Copy = Callback;
	EXPECT_TRUE(Callback.ExecuteIfBound(2));
	EXPECT_TRUE(First.empty()) << "binding again replaces the binding";
	EXPECT_EQ(Second, (std::vector<int32>{2}));

	Callback.Unbind();
	EXPECT_FALSE(Callback.ExecuteIfBound(3));
	EXPECT_TRUE(Copy.ExecuteIfBound(4)) << "a copy keeps its own binding";
	EXPECT_EQ(Second, (std::vector<int32>{2, 4}));
}

TEST(ZRStandIn_Delegate, SingleCastObjectBindingIsWeak)
{
	FZRTestWorld TestWorld;
	UZRReflectionProbe* Probe = NewObject<UZRReflectionProbe>(TestWorld.GetWorld());
	// The delegate is const, so the change to unbound below comes from the object's state alone.
	const FIntCallback Callback = FIntCallback::CreateUObject(Probe, &UZRReflectionProbe::CountEvent);
	EXPECT_TRUE(Callback.ExecuteIfBound(1));
	EXPECT_EQ(Probe->Count, 1);

	Probe->MarkAsGarbage();
	EXPECT_FALSE(Callback.IsBound()) << "a binding whose object is gone does not count";
	EXPECT_FALSE(Callback.ExecuteIfBound(2));
	EXPECT_EQ(Probe->Count, 1);
}

// Class redirects as the engine's core redirects answer them: a part an old name leaves out matches
// any, the parts a redirect changes are replaced and the others kept, and only the redirect's type
// is redirected.

#include "UObject/CoreRedirects.h"
#include "ZRNamedCase.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	struct FRedirectCase : TZRNamedCase<FRedirectCase>
	{
		// The kind of object the query asks about. Both test redirects are for classes, so a query
		// for a struct comes back unchanged even when its name matches.
		ECoreRedirectFlags Type;
		const char* Query;
		/** The query as it comes back: redirected, or unchanged. */
		const char* Expected;
	};

	// "OldThing" names no package, so it matches with or without one, in any letter case, and both
	// package and name are replaced. "/Script/Kept.Bound" does name its package: the same name in
	// /Script/Other stays as it is, and so does a bare "Bound", because a query that leaves the
	// package out does not satisfy a redirect that states it.
	const FRedirectCase RedirectCases[] = {
	    {{"ShortOldName"}, ECoreRedirectFlags::Type_Class, "OldThing", "/Script/NewModule.NewThing"},
	    {{"OldNameInAnyPackage"}, ECoreRedirectFlags::Type_Class, "/Script/OldModule.OldThing", "/Script/NewModule.NewThing"},
	    {{"CaseIgnoredAsInNames"}, ECoreRedirectFlags::Type_Class, "oldthing", "/Script/NewModule.NewThing"},
	    {{"PackageBoundOldName"}, ECoreRedirectFlags::Type_Class, "/Script/Kept.Bound", "/Script/Kept.Unbound"},
	    {{"PackageBoundOtherPackage"}, ECoreRedirectFlags::Type_Class, "/Script/Other.Bound", "/Script/Other.Bound"},
	    {{"PackageBoundWithoutPackage"}, ECoreRedirectFlags::Type_Class, "Bound", "Bound"},
	    {{"OtherType"}, ECoreRedirectFlags::Type_Struct, "OldThing", "OldThing"},
	    {{"NoRedirect"}, ECoreRedirectFlags::Type_Class, "Unrelated", "Unrelated"},
	};

	// Builds an equal list on each call, so the fixture can hand the same redirects to the removal
	// as to the addition without storing them.
	TArray<FCoreRedirect> TestRedirects()
	{
		TArray<FCoreRedirect> Redirects;
		Redirects.Add(FCoreRedirect(ECoreRedirectFlags::Type_Class, "OldThing", "/Script/NewModule.NewThing"));
		Redirects.Add(FCoreRedirect(ECoreRedirectFlags::Type_Class, "/Script/Kept.Bound", "/Script/Kept.Unbound"));
		return Redirects;
	}

	class ZRStandIn_CoreRedirects : public testing::TestWithParam<FRedirectCase>
	{
	protected:
		// The redirects are registered through static functions and so are shared by the whole
		// program. Adding them in the constructor and removing them in the destructor, under the
		// same source name, keeps them from reaching other tests.
		ZRStandIn_CoreRedirects() { FCoreRedirects::AddRedirectList(TestRedirects(), "CoreRedirectsTests"); }
		~ZRStandIn_CoreRedirects() override { FCoreRedirects::RemoveRedirectList(TestRedirects(), "CoreRedirectsTests"); }
	};

	// Parses the name, redirects it and writes it back as text. A name that no redirect matches
	// takes the same way, so unchanged cases also depend on parsing and writing being exact
	// inverses.
	std::string Redirected(ECoreRedirectFlags Type, const char* Name)
	{
		return FCoreRedirects::GetRedirectedName(Type, FCoreRedirectObjectName(FString(Name))).ToString().ToStdString();
	}
}

TEST_P(ZRStandIn_CoreRedirects, RedirectsWhatMatchesAndKeepsTheRest)
{
	const FRedirectCase& Case = GetParam();
	EXPECT_EQ(Redirected(Case.Type, Case.Query), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ZRStandIn_CoreRedirects, testing::ValuesIn(RedirectCases), FZRCaseName());

TEST(ZRStandIn_CoreRedirectObjectName, ParsesAndWritesEachForm)
{
	// Each form must come back letter for letter, which shows that parts left out are not filled
	// in when the name is written.
	for (const char* Text : {"Object", "Outer:Object", "/Script/Package", "/Script/Package.Object", "/Script/Package.Outer:Object"})
	{
		EXPECT_EQ(FCoreRedirectObjectName(FString(Text)).ToString().ToStdString(), Text);
	}
	// Without a leading slash the part before the dot is an outer, whereas in
	// "/Script/Package.Object" it is the package. This form is checked by its field and not by the
	// round trip above.
	EXPECT_EQ(FCoreRedirectObjectName(FString("Outer.Object")).OuterName, FName("Outer")) << "a dot before the object names its outer too";
	const FCoreRedirectObjectName Parsed(FString("/Script/Package.Outer:Object"));
	EXPECT_EQ(Parsed.PackageName, FName("/Script/Package"));
	EXPECT_EQ(Parsed.OuterName, FName("Outer"));
	EXPECT_EQ(Parsed.ObjectName, FName("Object"));
}

TEST(ZRStandIn_CoreRedirectsList, RemovingAListTakesOnlyItsSourcesRedirectsBack)
{
	TArray<FCoreRedirect> Redirects;
	Redirects.Add(FCoreRedirect(ECoreRedirectFlags::Type_Class, "Listed", "/Script/New.Listed"));
	// The same redirect is registered under two sources, and each source holds its own copy.
	FCoreRedirects::AddRedirectList(Redirects, "First");
	FCoreRedirects::AddRedirectList(Redirects, "Second");

	// The result tells whether anything was taken back. After this removal the name still
	// redirects through "Second"; once that is removed too, "Listed" comes back unchanged and a
	// repeated removal reports false.
	EXPECT_TRUE(FCoreRedirects::RemoveRedirectList(Redirects, "First"));
	EXPECT_EQ(Redirected(ECoreRedirectFlags::Type_Class, "Listed"), "/Script/New.Listed") << "the second source's copy stays";
	EXPECT_TRUE(FCoreRedirects::RemoveRedirectList(Redirects, "Second"));
	EXPECT_EQ(Redirected(ECoreRedirectFlags::Type_Class, "Listed"), "Listed");
	EXPECT_FALSE(FCoreRedirects::RemoveRedirectList(Redirects, "Second")) << "nothing left to take back";

	TArray<FCoreRedirect> Empty;
	Empty.Add(FCoreRedirect(ECoreRedirectFlags::Type_Class, "", "/Script/New.Nothing"));
	EXPECT_FALSE(FCoreRedirects::AddRedirectList(Empty, "Third")) << "a redirect from no name is refused";
}

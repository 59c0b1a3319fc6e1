// libFuzzer's mutations for the scenario target: most inputs are mutated as JSON (a value, a key,
// an element or a member changed, dropped or copied from elsewhere in the document), so that they
// stay JSON and reach the loaders behind the parser; the rest, and text that is not JSON, byte by
// byte. Only the fuzz build links this: the replay runs committed inputs as they are.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// libFuzzer's own mutation, and the hook through which it asks the target for one.
extern "C" size_t LLVMFuzzerMutate(uint8_t* Data, size_t Size, size_t MaxSize);
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* Data, size_t Size, size_t MaxSize, unsigned int Seed);

namespace
{
	using FJson = nlohmann::json;
	using FRandom = std::minstd_rand;

	/** Every value of the document, and every key, so that a mutation can reuse what the format knows. */
	struct FDocumentParts
	{
		std::vector<FJson*> Nodes;
		std::vector<std::string> Keys;
	};

	void CollectParts(FJson& Node, FDocumentParts& OutParts)
	{
		OutParts.Nodes.push_back(&Node);
		if (Node.is_object())
		{
			for (auto& [Key, Child] : Node.items())
			{
				OutParts.Keys.push_back(Key);
				CollectParts(Child, OutParts);
			}
		}
		else if (Node.is_array())
		{
			for (FJson& Child : Node)
			{
				CollectParts(Child, OutParts);
			}
		}
	}

	size_t Pick(FRandom& Random, size_t Count)
	{
		return std::uniform_int_distribution<size_t>(0, Count - 1)(Random);
	}

	/** Text mutated by libFuzzer's own byte mutations, dictionary included. */
	std::string MutateText(const std::string& Text)
	{
		std::string Buffer = Text;
		Buffer.resize(Text.size() + 32);
		const size_t NewSize = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(Buffer.data()), Text.size(), Buffer.size());
		Buffer.resize(NewSize);
		return Buffer;
	}

	FJson MutateNumber(FRandom& Random, const FJson& Number)
	{
		const FJson Interesting[] = {0, -1, 1, 2, 1000, 1001, 2147483647, -2147483648LL, 4294967296LL, 0.5, -0.0, 1e-300, 1e300};
		if (Random() % 2 == 0)
		{
			return Interesting[Pick(Random, std::size(Interesting))];
		}
		const double Value = Number.get<double>();
		return Random() % 2 == 0 ? FJson(Value * 2.0) : FJson(-Value);
	}

	void MutateScalar(FRandom& Random, FJson& Node)
	{
		if (Node.is_string())
		{
			Node = MutateText(Node.get<std::string>());
		}
		else if (Node.is_number())
		{
			Node = MutateNumber(Random, Node);
		}
		else if (Node.is_boolean())
		{
			Node = !Node.get<bool>();
		}
		else
		{
			const FJson Replacements[] = {nullptr, "", 0, FJson::array(), FJson::object()};
			Node = Replacements[Pick(Random, std::size(Replacements))];
		}
	}

	/** A key the document uses elsewhere, or now and then a mangled one. */
	std::string PickKey(FRandom& Random, const std::vector<std::string>& Keys)
	{
		const std::string& Known = Keys.empty() ? std::string("name") : Keys[Pick(Random, Keys.size())];
		return Random() % 4 == 0 ? MutateText(Known) : Known;
	}

	void MutateStructure(FRandom& Random, FJson& Node, const FJson& Donor, const std::vector<std::string>& Keys)
	{
		if (Node.empty() || Random() % 3 == 0)
		{
			if (Node.is_array())
			{
				Node.push_back(Donor);
			}
			else
			{
				Node[PickKey(Random, Keys)] = Donor;
			}
			return;
		}
		auto Member = std::next(Node.begin(), static_cast<std::ptrdiff_t>(Pick(Random, Node.size())));
		switch (Random() % 3)
		{
			case 0:
				Node.erase(Member);
				break;
			case 1:
				if (Node.is_object())
				{
					FJson Value = *Member;
					Node.erase(Member);
					Node[PickKey(Random, Keys)] = std::move(Value);
				}
				else
				{
					Node.push_back(*Member);
				}
				break;
			default:
				*Member = Donor;
				break;
		}
	}

	/** One change somewhere in the document. */
	void MutateDocument(FRandom& Random, FJson& Document)
	{
		FDocumentParts Parts;
		CollectParts(Document, Parts);
		FJson& Node = *Parts.Nodes[Pick(Random, Parts.Nodes.size())];
		const FJson Donor = *Parts.Nodes[Pick(Random, Parts.Nodes.size())];
		if (Node.is_structured() && Random() % 4 != 0)
		{
			MutateStructure(Random, Node, Donor, Parts.Keys);
		}
		else if (Random() % 4 == 0)
		{
			Node = Donor;
		}
		else
		{
			MutateScalar(Random, Node);
		}
	}
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* Data, size_t Size, size_t MaxSize, unsigned int Seed)
{
	FRandom Random(Seed);
	FJson Document = FJson::parse(Data, Data + Size, nullptr, false);
	if (Document.is_discarded() || Random() % 8 == 0)
	{
		return LLVMFuzzerMutate(Data, Size, MaxSize);
	}
	MutateDocument(Random, Document);
	const std::string Text = Document.dump(Random() % 2 == 0 ? -1 : 1, ' ', false, FJson::error_handler_t::replace);
	if (Text.size() > MaxSize)
	{
		return LLVMFuzzerMutate(Data, Size, MaxSize);
	}
	std::copy(Text.begin(), Text.end(), Data);
	return Text.size();
}

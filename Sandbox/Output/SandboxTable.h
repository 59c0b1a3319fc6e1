#pragma once

#include <ostream>
#include <string>
#include <vector>

/** A table of text for the batches' results: printed in columns, or as an HTML table for a page. */
class FSandboxTable
{
public:
	struct FColumn
	{
		std::string Heading;
		/** Figures line up on the right, names on the left. */
		bool bRightAligned = false;
	};

	explicit FSandboxTable(std::vector<FColumn> InColumns);

	/** One cell per column; missing cells are empty. */
	void AddRow(std::vector<std::string> Cells);
	/** Each column as wide as its widest cell, two spaces apart, trailing spaces left out. */
	void Print(std::ostream& Out) const;
	/** A <table> with a heading row, its text escaped. */
	void PrintHtml(std::ostream& Out) const;

private:
	std::vector<FColumn> Columns;
	std::vector<std::vector<std::string>> Rows;
};

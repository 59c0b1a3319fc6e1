/*
 * Holds rows of text cells under fixed columns and prints them aligned or as HTML. AddRow cuts or
 * fills each row to the column count, and both printers rely on that when they index columns by
 * cell.
 */
#include "SandboxTable.h"

#include "SandboxSvg.h"

#include <algorithm>

FSandboxTable::FSandboxTable(std::vector<FColumn> InColumns)
    : Columns(std::move(InColumns))
{
}

void FSandboxTable::AddRow(std::vector<std::string> Cells)
{
	// Cells beyond the last column are dropped too; Print would otherwise index past the end of
	// Widths.
	Cells.resize(Columns.size());
	Rows.push_back(std::move(Cells));
}

void FSandboxTable::Print(std::ostream& Out) const
{
	std::vector<size_t> Widths;
	for (const FColumn& Column : Columns)
	{
		Widths.push_back(Column.Heading.size());
	}
	for (const std::vector<std::string>& Row : Rows)
	{
		for (size_t Index = 0; Index < Row.size(); ++Index)
		{
			// Widths count bytes, so the padding lines up exactly for ASCII text.
			Widths[Index] = std::max(Widths[Index], Row[Index].size());
		}
	}
	const auto PrintRow = [this, &Widths, &Out](const std::vector<std::string>& Cells)
	{
		std::string Line;
		for (size_t Index = 0; Index < Cells.size(); ++Index)
		{
			const std::string Padding(Widths[Index] - Cells[Index].size(), ' ');
			Line += (Index > 0 ? "  " : "") + (Columns[Index].bRightAligned ? Padding + Cells[Index] : Cells[Index] + Padding);
		}
		// For an all-blank line the search gives npos, and npos + 1 wraps to 0, so an empty line
		// is printed.
		Out << Line.substr(0, Line.find_last_not_of(' ') + 1) << "\n";
	};
	std::vector<std::string> Headings;
	for (const FColumn& Column : Columns)
	{
		Headings.push_back(Column.Heading);
	}
	PrintRow(Headings);
	for (const std::vector<std::string>& Row : Rows)
	{
		PrintRow(Row);
	}
}

void FSandboxTable::PrintHtml(std::ostream& Out) const
{
	Out << "<table>\n<tr>";
	for (const FColumn& Column : Columns)
	{
		Out << "<th>" << FSandboxSvg::Escape(Column.Heading) << "</th>";
	}
	Out << "</tr>\n";
	for (const std::vector<std::string>& Row : Rows)
	{
		Out << "<tr>";
		for (size_t Index = 0; Index < Row.size(); ++Index)
		{
			Out << (Columns[Index].bRightAligned ? "<td class=\"figure\">" : "<td>") << FSandboxSvg::Escape(Row[Index]) << "</td>";
		}
		Out << "</tr>\n";
	}
	Out << "</table>\n";
}

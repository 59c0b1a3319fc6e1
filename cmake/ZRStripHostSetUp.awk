# Copies a stand-in header to Out with every host set-up block blanked: the lines between
# "//~ Begin Host Set-up" and "//~ End Host Set-up" become empty, so that line numbers (which
# GENERATED_BODY selects its body by) stay as they were. An unbalanced marker is an error.
# Usage: awk -v Out=<file> -f ZRStripHostSetUp.awk <header>

BEGIN {
	printf "" > Out
}

function fail(Message, Line)
{
	printf "%s:%d: error: %s\n", FILENAME, Line, Message > "/dev/stderr"
	bFailed = 1
	exit 1
}

/^[ \t]*\/\/~ Begin Host Set-up[ \t]*$/ {
	if (bInside)
	{
		fail("host set-up blocks do not nest", FNR)
	}
	bInside = 1
	BeginLine = FNR
	print "" > Out
	next
}

/^[ \t]*\/\/~ End Host Set-up[ \t]*$/ {
	if (!bInside)
	{
		fail("\"//~ End Host Set-up\" without a \"//~ Begin Host Set-up\"", FNR)
	}
	bInside = 0
	print "" > Out
	next
}

/Host Set-up/ {
	fail("a host set-up marker is \"//~ Begin Host Set-up\" or \"//~ End Host Set-up\" alone on its line", FNR)
}

{
	print (bInside ? "" : $0) > Out
}

END {
	if (!bFailed && bInside)
	{
		fail("\"//~ Begin Host Set-up\" without a \"//~ End Host Set-up\"", BeginLine)
	}
}

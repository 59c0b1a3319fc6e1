# Shared by the scripts: find the project, make sure its Debian packages are there.
# Sourced, not run.

ZR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

ZR_PACKAGES=(cmake ninja-build g++ clang clang-format clang-tidy libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev)

# Installs what is missing (of ZR_PACKAGES and of any packages named as arguments) when run as
# root; otherwise prints the one command that would.
zr_ensure_packages() {
	local missing=()
	local package
	for package in "${ZR_PACKAGES[@]}" "$@"; do
		if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
			missing+=("$package")
		fi
	done
	if [ ${#missing[@]} -eq 0 ]; then
		return 0
	fi
	if [ "$(id -u)" -eq 0 ]; then
		echo "Installing: ${missing[*]}"
		apt-get update -qq
		DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
	else
		echo "Missing packages. Install them with:" >&2
		echo "  sudo apt-get install -y ${missing[*]}" >&2
		exit 1
	fi
}

# Installs packages that only some tests need (chromium, for the report in a browser) when run as
# root; otherwise, or when the installation fails, says so and goes on: those tests are skipped.
zr_offer_packages() {
	local missing=()
	local package
	for package in "$@"; do
		if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
			missing+=("$package")
		fi
	done
	if [ ${#missing[@]} -eq 0 ]; then
		return 0
	fi
	if [ "$(id -u)" -eq 0 ] && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; then
		return 0
	fi
	echo "Not installed: ${missing[*]}; the tests that need them are skipped. Install them with:" >&2
	echo "  sudo apt-get install -y ${missing[*]}" >&2
}

# Configures and builds one preset, quietly unless something fails.
zr_build() {
	local preset="$1"
	cmake --preset "$preset" >/dev/null
	cmake --build --preset "$preset"
}

# Runs a command with its output kept back: shown (on standard error) only when it fails.
zr_quietly() {
	local log status=0
	log="$(mktemp)"
	"$@" >"$log" 2>&1 || status=$?
	if [ "$status" -ne 0 ]; then
		cat "$log" >&2
	fi
	rm -f "$log"
	return "$status"
}

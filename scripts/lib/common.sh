# Shared by the scripts: find the project, make sure its Debian packages are there.
# Sourced, not run.

ZR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

ZR_PACKAGES=(cmake ninja-build g++ clang clang-format clang-tidy libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev)

# Prints those of the named Debian packages that are not installed, one a line.
zr_missing_packages() {
	local package
	for package in "$@"; do
		if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
			echo "$package"
		fi
	done
}

# Installs the named packages when run as root; fails otherwise or when the installation does.
zr_install_packages() {
	if [ "$(id -u)" -ne 0 ]; then
		return 1
	fi
	echo "Installing: $*"
	apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@"
}

# Says (on standard error) why packages are needed and the one command that installs them.
zr_tell_install() {
	echo "$1 Install them with:" >&2
	echo "  sudo apt-get install -y ${*:2}" >&2
}

# Installs what is missing (of ZR_PACKAGES and of any packages named as arguments) when run as
# root; otherwise prints the one command that would, and exits.
zr_ensure_packages() {
	local missing
	mapfile -t missing < <(zr_missing_packages "${ZR_PACKAGES[@]}" "$@")
	if [ ${#missing[@]} -eq 0 ] || zr_install_packages "${missing[@]}"; then
		return 0
	fi
	zr_tell_install "Missing packages." "${missing[@]}"
	exit 1
}

# Installs packages that only some tests need (chromium, for the report in a browser) when run as
# root; otherwise, or when the installation fails, says so and goes on: those tests are skipped.
zr_offer_packages() {
	local missing
	mapfile -t missing < <(zr_missing_packages "$@")
	if [ ${#missing[@]} -eq 0 ] || zr_install_packages "${missing[@]}"; then
		return 0
	fi
	zr_tell_install "Not installed: ${missing[*]}; the tests that need them are skipped." "${missing[@]}"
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

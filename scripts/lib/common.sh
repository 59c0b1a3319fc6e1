# Shared by the scripts: find the project, make sure its Debian packages are there, build presets
# with a bounded number of jobs. Sourced, not run.

ZR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

ZR_PACKAGES=(cmake ninja-build g++ clang clang-format clang-tidy libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev libcli11-dev libexpat1-dev)

# Parallel jobs of a build and of a test run. The machines are shared: CMAKE_BUILD_PARALLEL_LEVEL
# and CTEST_PARALLEL_LEVEL hold them back when set, and scripts/test's --jobs sets both.
ZR_BUILD_JOBS="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ZR_TEST_JOBS="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# Prints the script's usage: its header comment, from the line after the #! to the first line that
# is not a comment.
zr_usage() {
	sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
}

# Sets both job counts from an option's value, a whole number above 0, for the scripts this one
# runs too.
zr_set_jobs() {
	if ! [[ "$1" =~ ^[1-9][0-9]*$ ]]; then
		echo "scripts/$(basename "$0"): --jobs takes a whole number above 0, not '$1'" >&2
		exit 2
	fi
	export CMAKE_BUILD_PARALLEL_LEVEL="$1" CTEST_PARALLEL_LEVEL="$1"
	ZR_BUILD_JOBS="$1"
	ZR_TEST_JOBS="$1"
}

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

# Exports a test preset's environment (the sanitizers' options), for sanitized programs that run
# outside ctest.
zr_export_test_preset_environment() {
	local assignments assignment
	assignments="$(cmake -DPreset="$1" -P "$ZR_ROOT/scripts/lib/test-preset-environment.cmake")"
	while IFS= read -r assignment; do
		if [ -n "$assignment" ]; then
			export "${assignment?}"
		fi
	done <<<"$assignments"
}

# Builds a build preset whose tree is configured (any further arguments go to cmake --build).
zr_build_configured() {
	cmake --build --preset "$1" --parallel "$ZR_BUILD_JOBS" "${@:2}"
}

# Configures a preset and builds it (any further arguments go to cmake --build: --target, say).
zr_build() {
	cmake --preset "$1" >/dev/null
	zr_build_configured "$@"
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

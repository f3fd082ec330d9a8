#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian's packages; quiet and quick
# when everything is already there. With "tests", also checks the commands that only the test
# runs use:
#   setup.sh [tests]
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    juce-modules-source
    libhwy-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    # What JUCE's Linux back end compiles against.
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxcomposite-dev
    libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev libgl-dev
    libcurl4-openssl-dev libpng-dev libjpeg-dev zlib1g-dev
    # The audio file formats of the sample displays.
    libflac-dev libvorbis-dev libogg-dev
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

# One sentence on what is missing and what to do, before any long build.
if ((${#missing[@]} > 0)); then
    as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${missing[*]}. Install them as root (apt-get install ${missing[*]}), or run this as root or as a user who may use sudo." >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    if ! { "${as_root[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }; then
        echo "Installing the missing Debian packages failed (see above): install them as root (apt-get install ${missing[*]}) and run this again." >&2
        exit 1
    fi
fi

# The test scripts read /proc to find the processes a test started; a bare chroot may lack it.
if [[ ! -r /proc/self/stat ]]; then
    echo "/proc is not mounted: mount it (mount -t proc proc /proc, as root) and run this again." >&2
    exit 1
fi
commands=(cmake ninja g++)
[[ ${1-} != tests ]] || commands+=(Xvfb setpriv setsid)
missing_commands=()
for command in "${commands[@]}"; do
    command -v "$command" >/dev/null || missing_commands+=("$command")
done
if ((${#missing_commands[@]} > 0)); then
    echo "Missing commands: ${missing_commands[*]}. Their Debian packages are installed, so check PATH (it needs /usr/bin and /usr/sbin)." >&2
    exit 1
fi

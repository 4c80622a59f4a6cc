#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manifest as Windows reads it: out of the built program's resources,
# not the source file, so that a lost line, a resource compiled under
# another number or a manifest that is no longer XML is seen here. wine
# scales an unaware window as it does an aware one, so no test that runs
# the window can tell.
#   manifest_test.sh ZMR_CALCULATE_EXE
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Windows reads a program's manifest from type 24 (RT_MANIFEST), name 1
# (CREATEPROCESS_MANIFEST_RESOURCE_ID) only; under any other name it is
# ignored without a word.
listing=$(wrestool -l -t 24 "$exe")
if [ "$(wc -l <<<"$listing")" != 1 ] || [[ $listing != *"--type=24 --name=1 "* ]]; then
  echo "FAIL: one manifest resource, named 1, wanted; the program has [$listing]"
  exit 1
fi
wrestool --raw -x -t 24 -n 1 "$exe" >"$work/manifest.xml"

python3 - "$work/manifest.xml" <<'EOF'
import sys
import xml.etree.ElementTree as ET

ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

try:
    root = ET.parse(sys.argv[1]).getroot()
except ET.ParseError as error:
    # Windows refuses to start a program whose manifest is not XML.
    print(f"FAIL: the manifest is no XML: {error}")
    sys.exit(1)


def setting(namespace, name):
    # An element of another namespace, or out of windowsSettings, is not read.
    path = f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings/{{{namespace}}}{name}"
    found = root.findall(path)
    return [(element.text or "").strip() for element in found]


failures = []
awareness = setting(SETTINGS_2016, "dpiAwareness")
# Windows 10 1607 and later take the first value of the list they know.
if len(awareness) != 1 or awareness[0].split(",")[0].strip() != "PerMonitorV2":
    failures.append(f"dpiAwareness: first value PerMonitorV2 wanted, found {awareness}")
aware = setting(SETTINGS_2005, "dpiAware")
if aware != ["true/pm"]:
    failures.append(f"dpiAware (Windows before 10 1607): 'true/pm' wanted, found {aware}")
for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("manifest: PerMonitorV2, with true/pm for older Windows")
EOF

"""Every test registered with CTest carries exactly one of the labels that
HACKING.md explains, so `ctest -L <label>` runs a known part of the suite
and the parts together are the whole of it.

    labels_test.py <ctest> <build-dir>
"""

import json
import subprocess
import sys

LABELS = {"unit", "e2e", "wm", "package", "fuzz", "sources"}


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    ctest, build = sys.argv[1:]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, capture_output=True,
                             text=True, check=True)
    tests = json.loads(listing.stdout)["tests"]
    failures = 0
    for test in tests:
        labels = []
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels = prop["value"]
        if len(labels) != 1 or labels[0] not in LABELS:
            print(f"FAIL: {test['name']} has the labels {labels}; it needs exactly one of "
                  f"{sorted(LABELS)}", file=sys.stderr)
            failures += 1
    counts = {label: sum(1 for t in tests for p in t.get("properties", [])
                         if p["name"] == "LABELS" and label in p["value"])
              for label in sorted(LABELS)}
    print(f"{len(tests)} tests: " + ", ".join(f"{n} {label}" for label, n in counts.items()))
    if len(tests) < 2:
        print("FAIL: CTest lists no tests here", file=sys.stderr)
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

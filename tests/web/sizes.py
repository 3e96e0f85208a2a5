#!/usr/bin/env python3
"""What a phone downloads: the page, its script, the wasm and the data
package, each gzipped as a server would send them, against the 3 MB budget.
A second copy of the fonts in the data package once took it to 2.98 MB.

    tests/web/sizes.py [BUILD_WEB_FOLDER]
"""

import gzip
import os
import sys

BUDGET = 3_000_000


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    total = 0
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue  # node/ is the parity check's, never served
        with open(path, "rb") as f:
            size = len(gzip.compress(f.read(), compresslevel=9))
        total += size
        print("%9d  %s" % (size, name))
    print("%9d  gzipped in all, of a budget of %d" % (total, BUDGET))
    if total > BUDGET:
        print("FAIL the page weighs more than its budget")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

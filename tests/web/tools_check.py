#!/usr/bin/env python3
"""The browser checks' own tools, as another page or program on the machine could meet them:
serve.py takes a report from the served page only, of a length it states and within its cap,
and check.py writes a page's screenshots under plain file names in its folder only. Run by
ctest: tools_check.py."""

import http.client
import os
import sys
import tempfile

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web")
sys.path.insert(0, TOOLS)
import check  # noqa: E402
import serve  # noqa: E402

failures = []


def expect(what, ok, detail=""):
    if not ok:
        failures.append(f"{what}: {detail}")


site_root = tempfile.mkdtemp(prefix="roadline-serve-")
site = serve.Site(site_root)
server = serve.start(site)
port = server.server_address[1]
page = f"http://127.0.0.1:{port}"


def post(headers, body=b"{}"):
    """The status of a raw POST /report with exactly these headers."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    connection.putrequest("POST", "/report", skip_accept_encoding=True)
    for key, value in headers.items():
        connection.putheader(key, value)
    connection.endheaders()
    try:
        connection.send(body)
        return connection.getresponse().status
    except (ConnectionError, OSError):
        return None
    finally:
        connection.close()


# Each case: the headers, the body, the status wanted, and whether a report is taken.
CASES = [
    ("the served page", {"Origin": page, "Content-Length": "2"}, b"{}", 204, True),
    ("the page as localhost", {"Origin": f"http://localhost:{port}", "Content-Length": "2"},
     b"{}", 204, True),
    ("another site's page", {"Origin": "http://example.org", "Content-Length": "2"}, b"{}", 403,
     False),
    ("the same host on another port", {"Origin": f"http://127.0.0.1:{port + 1}",
                                       "Content-Length": "2"}, b"{}", 403, False),
    ("no origin", {"Content-Length": "2"}, b"{}", 403, False),
    ("no length", {"Origin": page}, b"{}", 411, False),
    # int() read -1, and a negative length read the whole stream past the cap.
    ("a negative length", {"Origin": page, "Content-Length": "-1"}, b"{}", 400, False),
    ("a length that is no count", {"Origin": page, "Content-Length": " 2_0"}, b"{}", 400, False),
    ("a length beyond the cap", {"Origin": page,
                                 "Content-Length": str(getattr(serve, "REPORT_LIMIT", 64 << 20) + 1)}, b"", 413, False),
]
for what, headers, body, status, taken in CASES:
    while not site.reports.empty():
        site.reports.get()
    got = post(headers, body)
    expect(what, got == status, f"status {got}, not {status}")
    expect(what, site.reports.empty() != taken, "a report taken" if not taken else "none taken")

out = tempfile.mkdtemp(prefix="roadline-checks-")
for name in ["../ESCAPED.png", "/tmp/ESCAPED.png", "..", "", "a/b.png", "web_menu.png\n",
             ".hidden.png", None, 3]:
    expect(f"screenshot name {name!r}", check.screenshot_path(out, name) is None,
           str(check.screenshot_path(out, name)))
for name in ["web_menu.png", "route_1-0.png"]:
    expect(f"screenshot name {name!r}", check.screenshot_path(out, name) ==
           os.path.join(out, name), str(check.screenshot_path(out, name)))

server.shutdown()
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")

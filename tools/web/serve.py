#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, as a web server would: WebAssembly with its type,
every file gzipped when the browser takes it, nothing cached. For the browser checks
(check.py) it also serves the repository's tests/ folder at /tests/ and takes the pages'
results at POST /report.

    python3 tools/web/serve.py --root build/web/site [--port 8000]
"""
import argparse
import gzip
import http.server
import json
import os
import queue
import sys
import threading

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.script': 'text/plain; charset=utf-8',
}


# The most a page's report may hold (its screenshots in base64).
REPORT_LIMIT = 64 << 20


class Site:
    """What the server serves: the site, and folders mounted below it."""

    def __init__(self, root, mounts=None):
        self.root = os.path.realpath(root)
        self.mounts = {k: os.path.realpath(v) for k, v in (mounts or {}).items()}
        self.reports = queue.Queue()
        self.gzipped = {}  # path -> (mtime, bytes)

    def file_for(self, url_path):
        path = url_path.split('?', 1)[0].split('#', 1)[0]
        if path.endswith('/'):
            path += 'index.html'
        base, rest = self.root, path
        for prefix, folder in self.mounts.items():
            if path.startswith(prefix):
                base, rest = folder, path[len(prefix):]
                break
        full = os.path.realpath(os.path.join(base, rest.lstrip('/')))
        # Nothing outside the folder, however the address is spelt.
        if full != base and not full.startswith(base + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def gzip_of(self, full):
        mtime = os.stat(full).st_mtime
        cached = self.gzipped.get(full)
        if cached and cached[0] == mtime:
            return cached[1]
        with open(full, 'rb') as f:
            data = gzip.compress(f.read(), 6)
        self.gzipped[full] = (mtime, data)
        return data


def handler_for(site, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write('serve: ' + fmt % args + '\n')

        def do_GET(self):
            full = site.file_for(self.path)
            if not full:
                self.send_error(404)
                return
            kind = TYPES.get(os.path.splitext(full)[1], 'application/octet-stream')
            if 'gzip' in self.headers.get('Accept-Encoding', ''):
                body = site.gzip_of(full)
                encoding = 'gzip'
            else:
                with open(full, 'rb') as f:
                    body = f.read()
                encoding = None
            self.send_response(200)
            self.send_header('Content-Type', kind)
            if encoding:
                self.send_header('Content-Encoding', encoding)
            self.send_header('Content-Length', str(len(body)))
            self.send_header('Cache-Control', 'no-store')
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            if self.path != '/report':
                self.send_error(404)
                return
            # Only the served page reports: a page of any other site open in a browser on this
            # machine may post here too (a plain text body needs no permission from us).
            port = self.server.server_address[1]
            if self.headers.get('Origin') not in (f'http://127.0.0.1:{port}',
                                                  f'http://localhost:{port}'):
                self.send_error(403)
                return
            length = self.headers.get('Content-Length')
            if length is None:
                self.send_error(411)
                return
            # A plain count only: int() takes '-1' and ' 1_000 ', and a negative length read
            # the whole stream, past the cap.
            if not length.isdigit() or not length.isascii():
                self.send_error(400)
                return
            length = int(length)
            if length > REPORT_LIMIT:
                self.send_error(413)
                return
            try:
                report = json.loads(self.rfile.read(length))
            except ValueError:
                self.send_error(400)
                return
            site.reports.put(report)
            self.send_response(204)
            self.send_header('Content-Length', '0')
            self.end_headers()

    return Handler


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser closed while a file was on its way: nothing to say about it.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def start(site, port=0, quiet=True):
    """A server on 127.0.0.1 in a thread of its own; port 0 takes a free one."""
    server = Server(('127.0.0.1', port), handler_for(site, quiet))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', required=True)
    parser.add_argument('--port', type=int, default=8000)
    options = parser.parse_args()
    site = Site(options.root)
    server = Server(('127.0.0.1', options.port), handler_for(site, quiet=False))
    print(f'serve: http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()

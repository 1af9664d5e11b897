#!/usr/bin/env python3
"""Serves a browser build's folder as the game wants it served: each file in the smallest encoding
the browser accepts, from the NAME.br and NAME.gz that scripts/web-compress.sh writes beside it
(unless older than the file: a file changed by hand is sent as it is),
with its true type (a .wasm must be application/wasm to compile while it downloads).

    scripts/web-serve.py DIR [--host HOST] [--port PORT]
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ogg': 'audio/ogg',
}
# Best first; the suffix each one's file carries.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    names = set()
    for part in header.split(','):
        name, _, parameters = part.strip().partition(';')
        quality = parameters.strip()
        if quality.startswith('q=') and float(quality[2:] or 0) == 0:
            continue
        names.add(name.strip().lower())
    return names


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path):
            return super().send_head()
        wanted = accepted(self.headers.get('Accept-Encoding', ''))
        for encoding, suffix in ENCODINGS:
            packed = path + suffix
            if encoding in wanted and os.path.isfile(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                return self.send_file(packed, self.guess_type(path), encoding)
        return self.send_file(path, self.guess_type(path), None)

    def send_file(self, path, content_type, encoding):
        body = open(path, 'rb')
        stat = os.fstat(body.fileno())
        tag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, '-' + encoding if encoding else '')
        if self.headers.get('If-None-Match') == tag:
            body.close()
            self.send_response(304)
            self.send_common(tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', content_type)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(stat.st_size))
        self.send_common(tag)
        self.end_headers()
        return body

    def send_common(self, tag):
        # Every file may be kept, but is asked about again: a new build shows at the next visit.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('ETag', tag)
        self.send_header('Vary', 'Accept-Encoding')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('dir')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8080)
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.dir)
    with http.server.ThreadingHTTPServer((options.host, options.port), handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == '__main__':
    main()

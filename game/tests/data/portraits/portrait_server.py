#!/usr/bin/env python3
"""Loopback picture server for the download tests (standard library only).

Prints "PORT <n>" once it listens on 127.0.0.1. Leaves when its standard input ends or after
--lifetime seconds, whichever comes first. With --cert and --key it speaks TLS.

Paths: /pictures/<name> serves that file from --root; /missing answers 404; /slow answers
after --slow seconds; /big sends one byte more than 1 MiB; /loop redirects to itself.
"""

import argparse
import http.server
import os
import ssl
import sys
import threading
import time

MIB = 1 << 20


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--lifetime", type=float, default=60.0)
    parser.add_argument("--slow", type=float, default=3.0)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def answer(self, code, body, extra=()):
            self.send_response(code)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            for name, value in extra:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path.split("?", 1)[0]
            if path.startswith("/pictures/"):
                name = os.path.basename(path)
                try:
                    with open(os.path.join(args.root, name), "rb") as picture:
                        self.answer(200, picture.read())
                except OSError:
                    self.answer(404, b"no such picture")
            elif path == "/slow":
                time.sleep(args.slow)
                self.answer(200, b"late")
            elif path == "/big":
                self.answer(200, b"x" * (MIB + 1))
            elif path == "/loop":
                self.answer(302, b"", [("Location", "/loop")])
            else:
                self.answer(404, b"not here")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def leave_when_input_ends():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=leave_when_input_ends, daemon=True).start()
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""A plain JSON-RPC 2.0 server over HTTP for tests (standard library only).

Unlike backend.py it knows only what a stock JSON-RPC 2.0 server does: single calls and
batches, notifications (no "id") left unanswered, and the standard errors -32700 (parse
error), -32600 (invalid request) and -32601 (method not found). It reads no compressed bodies:
a request with a Content-Encoding is answered 400, as stock servers do. It knows one method of
the game's, the account sign-in "AppVorndomApi.connect": core user id 0 makes a user (status
"NEW_USER", ids from 7001), a known id with its password logs in ("LOGIN"); every other method
is not found.

Listens on 127.0.0.1, by default on a free port, and prints "PORT <n>" as its first line on
stdout. For the tests, GET /posts answers the POSTs received, in order, as
[{"encoding": "gzip" or "", "methods": [...]}]. Exits when stdin reaches its end or after
--lifetime seconds (see serving.py).
"""

import argparse
import http.server
import json
import threading

import serving

LOCK = threading.Lock()
ACCOUNTS = {}
SESSIONS = {}
POSTS = []
FIRST_USER_ID = 7001


def connect(params):
    if not isinstance(params, list) or len(params) < 3:
        return {"status": "error"}
    user_id, email, password = params[0], params[1], params[2]
    with LOCK:
        if user_id == 0:
            user_id = FIRST_USER_ID + len(ACCOUNTS)
            ACCOUNTS[user_id] = {"email": email, "password": password}
            status = "NEW_USER"
        elif user_id in ACCOUNTS and ACCOUNTS[user_id]["password"] == password:
            status = "LOGIN"
        else:
            return {"status": "error"}
        key = "plain-%d-%d" % (user_id, len(SESSIONS) + 1)
        SESSIONS[key] = user_id
    return {"status": status, "coreUserId": user_id, "email": email, "username": "Plain%d" % user_id,
            "sessionKey": key, "signInCount": 1, "nameStatus": 0}


METHODS = {"AppVorndomApi.connect": connect}


def error(code, message, call_id=None):
    return {"jsonrpc": "2.0", "error": {"code": code, "message": message}, "id": call_id}


def answer(call):
    """The response to one call, or None for a notification."""
    if not isinstance(call, dict) or call.get("jsonrpc") != "2.0" or not isinstance(call.get("method"), str):
        return error(-32600, "Invalid Request")
    method = METHODS.get(call["method"])
    if "id" not in call:
        if method is not None:
            method(call.get("params"))
        return None
    if method is None:
        return error(-32601, "Method not found", call["id"])
    return {"jsonrpc": "2.0", "result": method(call.get("params")), "id": call["id"]}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):
        pass

    def send(self, code, content_type, body):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path != "/posts":
            self.send(404, "text/plain", b"not found")
            return
        with LOCK:
            self.send(200, "application/json", json.dumps(POSTS).encode())

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        encoding = self.headers.get("Content-Encoding")
        try:
            request = json.loads(body) if not encoding else None
        except ValueError:
            request = None
        calls = request if isinstance(request, list) else [request]
        with LOCK:
            POSTS.append({"encoding": encoding or "",
                          "methods": [call.get("method") for call in calls if isinstance(call, dict)]})
        if encoding:
            self.send(400, "text/plain", b"compressed bodies are not supported")
            return
        if request is None:
            response = error(-32700, "Parse error")
        elif isinstance(request, list):
            response = [a for a in (answer(call) for call in request) if a is not None] if request else \
                error(-32600, "Invalid Request")
        else:
            response = answer(request)
        if response is None or response == []:
            self.send(204, "application/json", b"")
        else:
            self.send(200, "application/json", json.dumps(response).encode())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=0.0, help="seconds before exiting (0: until stopped)")
    args = parser.parse_args()
    serving.serve(Handler, args.port, args.lifetime)


if __name__ == "__main__":
    main()

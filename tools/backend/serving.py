"""How the loopback servers here run: on 127.0.0.1, "PORT <n>" as the first line on stdout.

Started by a test (with a lifetime), a server exits when its stdin reaches its end (the test is
gone) or when the lifetime is over; without one (started by hand, with any stdin) it runs until
stopped.
"""

import http.server
import os
import socketserver
import sys
import threading


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A client that hung up before its answer was written (a cancelled or timed-out
        # transfer) is normal traffic, not a server fault worth a traceback.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def serve(handler, port, lifetime):
    server = Server(("127.0.0.1", port), handler)
    # A short poll interval: shutting down waits for the next poll.
    threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)

    done = threading.Event()

    def watch_stdin():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        except OSError:
            pass
        done.set()

    if lifetime > 0:
        threading.Thread(target=watch_stdin, daemon=True).start()
    done.wait(lifetime if lifetime > 0 else None)
    server.shutdown()
    sys.stdout.flush()
    # The stdin watcher may still be blocked in a read: leave without waiting for it.
    os._exit(0)

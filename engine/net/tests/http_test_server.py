#!/usr/bin/env python3
"""A small HTTP server on a free loopback port for the web request tests.

    http_test_server.py FOLDER

Prints "port N" once it listens. Every request's path is appended to FOLDER/requests.log before
it is answered. Paths:
    /files/NAME          the file FOLDER/NAME (404 when missing)
    /slow/MS/NAME        the same file after a wait of MS milliseconds
    /cut/NAME            the file's length announced, half of it sent, then the connection closed
Anything else is 404.
"""

import http.server
import os
import sys
import time

FOLDER = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(FOLDER, "requests.log"), "a") as log:
            log.write(self.path + "\n")
        parts = self.path.lstrip("/").split("/")
        try:
            if len(parts) == 2 and parts[0] == "files":
                self.send_file(parts[1])
            elif len(parts) == 3 and parts[0] == "slow" and parts[1].isdigit():
                time.sleep(int(parts[1]) / 1000)
                self.send_file(parts[2])
            elif len(parts) == 2 and parts[0] == "cut":
                self.send_file(parts[1], cut=True)
            else:
                self.send_error(404)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up, as some tests make it

    def send_file(self, name, cut=False):
        path = os.path.join(FOLDER, os.path.basename(name.split("?")[0]))
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as file:
            body = file.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        if cut:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body[: len(body) // 2] if cut else body)
        if cut:
            self.close_connection = True


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

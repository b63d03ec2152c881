#!/usr/bin/env python3
"""A loopback HTTPS server for tests (plain HTTP when CERT is "-").

Usage: https_server.py CERT KEY ROUTES PORTFILE LOGFILE
ROUTES is a JSON object {"/path": {"status": 200, "body_file": "...", "body": "...",
"content_type": "...", "headers": {"Name": "value"}, "delay": 0.0, "cut_after": N}}; an unknown
path answers 404.
The chosen port is written to PORTFILE; every request is appended to LOGFILE as one JSON line
(method, path, headers, body as latin-1 text).
"""
import json
import os
import ssl
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

cert, key, routes_path, port_file, log_file = sys.argv[1:6]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with open(log_file, "a", encoding="utf-8") as log:
            log.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": {k.lower(): v for k, v in self.headers.items()},
                                  "body": body.decode("latin-1")}) + "\n")
        with open(routes_path, encoding="utf-8") as f:
            routes = json.load(f)
        route = routes.get(self.path.split("?")[0])
        if route is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        time.sleep(route.get("delay", 0))
        if "body_file" in route:
            with open(route["body_file"], "rb") as f:
                payload = f.read()
        else:
            payload = route.get("body", "").encode("utf-8")
        self.send_response(route.get("status", 200))
        self.send_header("Content-Type", route.get("content_type", "application/octet-stream"))
        self.send_header("Content-Length", str(len(payload)))
        for name, value in route.get("headers", {}).items():
            self.send_header(name, value)
        self.end_headers()
        cut = route.get("cut_after")
        if cut is not None:
            self.wfile.write(payload[:cut])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        self.wfile.write(payload)

    do_GET = handle_any
    do_POST = handle_any


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if cert != "-":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
tmp = port_file + ".tmp"
with open(tmp, "w") as f:
    f.write(str(server.server_address[1]))
os.replace(tmp, port_file)
server.serve_forever()

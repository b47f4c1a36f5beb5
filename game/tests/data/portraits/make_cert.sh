#!/bin/sh
# Makes the self-signed certificate of the loopback TLS picture server: 127.0.0.1 by address,
# valid for a century so that the tests never age out. Run from this folder.
set -e
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 36500 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
    -keyout server_key.pem -out server_cert.pem

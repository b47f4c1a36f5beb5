#!/usr/bin/env python3
"""Loopback JSON-RPC backend for tests (standard library only).

Listens on 127.0.0.1, by default on port 8370 (port 0 picks a free one), and prints
"PORT <n>" as its first line on stdout. Started by a test (with --lifetime), it exits when
stdin reaches its end (the test that started it is gone) or after --lifetime seconds,
whichever comes first; without --lifetime (a player running it by hand, with any stdin:
a terminal, /dev/null, nohup) it runs until stopped.

Every POST other than the control paths is a batch: the body (gzip when the request says so)
is a JSON array of JSON-RPC calls, answered in order with one element per call (each with
the id of its call). Methods
without a handler answer {"jsonrpc": "2.0", "id": <id>, "result": null}.

Sessions: every call that reads or changes a player's data (the methods of the user handlers
below: balances, purchases, star levels, toplists and progressions, social users, messages and
their data texts, boosters, collaboration locks, appointments, collections, and the offline
currency change, which must name the session's own user) runs for the user of the batch's
session ("?_session=KEY") and for nobody else. A sign-in answers a new key drawn at random (192
bits) and ends the user's earlier keys. A call under a key that is not live (ended, forgotten or
never made) is answered with the error "Session expired" (-32001), as a restarted backend does.
A caller without a session may sign in, check the client version, list the static files and the
product packages, download static files, post attribution loads, open-graph stories and tracking
calls (answered with no result and logged only); none of these reads or changes a player's
data. Its other calls are answered with the error "Not signed in" (-32002) and act for nobody.
Nothing a caller sends acts as the game itself (sender 0): its messages come through
/_control/message only.

Accounts: "AppVorndomApi.connect" with core user id 0 creates a user (status "NEW_USER", a new
id and session key), unless the install id (seventh parameter) made one before with the same
password: a client whose first answer was lost then logs in to that one ("LOGIN"); a known id with its password answers "LOGIN" with a new session key; any
other answers the status "error". "AppFacebookApi.connectUsingFacebook2" maps each access
token to one user: the first time ("NEW_USER") the account whose e-mail and password the call
carries, so that the player keeps what that account holds (a new user when no account matches
or it has another token), "LOGIN" after; a known token sent with another account's e-mail and
password, as from a second device, answers "CORE_USER_MISMATCH" with the token's account. A
reset forgets the accounts.
"ClientVersionCheck.checkVersion" knows "2.0" as the newest client and requires at least "1.0".

Star levels, per user (by the batch's session):
"AppStarLevelApi.synchronizeLevels" merges the levels sent as the client does,
"AppStarLevelApi.getLevels" returns them, "AppStarLevelApi.getLevelToplist" ranks every
user's score on the level, "AppStarLevelApi.getUserProgressions" reports every user whose
furthest level lies in the range asked for.

Static files: "StaticFileManagerApi.getFiles" answers the listing as JSON text, one member
per file path with the value "name@checksum" (the MD5 of the content); a GET of such a path
(with or without the checksum query, after any number of leading slashes) answers the
content, or as a fault queued for that path says (below). The bundle's level file is served as
"/game/mobile/levels.json" until a test replaces it.

Currency and products, per user (by the batch's session, as star levels): balances start at
STARTING_SOFT soft and STARTING_HARD hard units. "AppVirtualCurrencyApi.getBalance" returns them;
"payoutSoftCurrency" and "applySoftCurrencyOfflineDelta" apply a change only when its checksum
(MD5 of "delta:details:secret" with --checksum-secret) matches; a change that does not is
counted as rejected and left out (a payout answers the unchanged balances). "AppProductApi.getAllProductPackages" lists
PACKAGES; "purchaseFromVorn" debits the package's price in the named currency ("ok" with the
items, or "not_enough_money") and credits the magic beans of a bean pack; "purchasedInStore"
accepts a local-store receipt only when its
HMAC-SHA256 signature checks under --receipt-key, it names the package's product, and its
transaction was never validated before ("ok", crediting the package's gold bars), else it
answers "invalid_receipt" or "already_validated".

Social users: every account is a social user named by its account; a Facebook profile posted
to /_control/profile (the stand-in's profile file, with its "token") gives the account of that
token the profile's id and names, and makes app friends of the accounts whose Facebook ids the
profile lists with "is_app_user". "AppSocialUserApi.getCurrentUser" and ".getAppFriends" answer
from these.

Pictures: a social user's picture address ("pic" and "pic100") is empty until a test gives the
account a picture through /_control/picture; it then names a picture this backend serves, as
the network serves its users' pictures: a baseline JPEG of PICTURE_SIZE pixels square, all of the
colour given, at "http://127.0.0.1:PORT/_social/pictures/USER-RRGGBB.jpg". A new colour is a new
address, as a changed picture is. A GET of that path answers the picture, or as a fault queued
for the path says (below), and is logged with the static-file downloads.

Messages: "MessageApi.fetchAndDeleteMessages" hands out the user's messages and drains them.
The two "MessageApi.getUrlMessage..." calls hand the signed-in user a data text: a JSON object
with the message type, the data given and a serial number. "AppVorndomApi.sendMessage"
(addressee, title, data text, tracking type) deposits a message from the signed-in user with
the type and data (empty when none was given) of the data text, under the same rules as the
request bridge below: the addressee is one of the sender's friends and never the sender; the
text is one handed out to that sender, exactly as handed out; one text reaches each addressee
once (sent again, it answers as before and deposits nothing) and at most 50 addressees in all.
A send that breaks a rule is answered with an error (-32003) and deposits nothing. Messages
from the game itself (gifts, unlocks) are deposited through /_control/message and come from
sender 0, which is no user.

Requests to friends through the social network (lives, asking for lives or help, help): the
client's stand-in for the network hands each request it sends to REQUEST_BRIDGE_PATH, as the
network and a real backend would carry it into the friends' messages:
  POST /_social/requests {"token": ACCESS_TOKEN, "to": [FACEBOOK_IDS], "data": DATA_TEXT}
deposits, for each addressee whose Facebook id an account holds, one message from the account
the sender's access token signed in to (as the network knows who sends), with the type and data
of the data text (as "MessageApi.getUrlMessage..." made it), and answers
{"delivered": [core user ids], "unknown": [Facebook ids], "refused": [Facebook ids]}: as the
network does, it carries a request only to the sender's friends (its profile's, and its app
friends'), never to the sender, and to no more than 50 at once. The data text must be one
"MessageApi.getUrlMessage..." handed out to the sender's account, exactly as handed out; it
reaches each addressee once, whether through the bridge or "sendMessage" (the same request
posted again, a retry, deposits nothing twice), and at most 50 addressees in all. A body that is
not such an object is answered 400; a token no account signed in with, or a data text not
handed out to its account, 403.

Boosters and collaboration, per user: "AppBoosterApi.unlockBooster" answers the booster
unlocked; "AppCollaborationApi.synchronizeCollaborationContainers" fills the user's copy of the
containers sent (filled slots win), "AppCollaborationApi.getCollaborationContainers" returns
the user's containers among the ids asked. A collaboration package bought with
"purchaseFromVorn" fills the slots it paid for in the user's copy of its lock.

Appointments, per user: "AppAppointmentApi.unlockItem" answers the item unlocked;
"AppAppointmentApi.trackAppointmentBoosterUsed" is logged only. Collections, per user:
"AppCollectionFeatureApi.addToCollection" adds the ids sent and answers every collectible held,
as ".getAllCollectibles" does; ".unlockReward" marks a collection "unlocked", ".redeemReward"
"redeemed", and both answer every collection's status, as ".getCollections" does. Open-graph
stories ("AppOpenGraphPublisher.publish...") are logged and answered with no result.

Attribution: a GET of one of ATTRIBUTION_PATHS is logged and answered 200, or as a fault queued
for that path says.

Control paths (for the tests, never the client under test):
  POST /_control/fault   {"fault": NAME, ...}  queues a fault, used once, in the order queued:
                         without "method" it applies to the next JSON-RPC batch only, never to
                         a GET; with "method": M to the next batch that calls M, or, when M is
                         a static file's, a picture's or an attribution path, to the next GET
                         of that path (a download or an attribution load) only; a body that is not
                         an object, names no fault below, or gives a value not of its type
                         ("seconds" a number from 0, "indices" a list of integers,
                         "content" a text), is answered 400 and queues nothing
  GET  /_control/log     the batches received: [{"path", "query", "calls"}, ...]
  GET  /_control/calls   every call received, in order, as compact JSON with its members in
                         the order sent; ?method=NAME keeps only that method's calls
  GET  /_control/store   {"balances": {user: {"soft", "hard"}}, "validated": [transaction ids],
                         "refused": [store answers other than "ok"], "rejectedDeltas": n,
                         "accounts": [core user ids]}
  GET  /_control/levels  every user's star levels as merged: {user: [level objects by id]}
  GET  /_control/messages the messages waiting to be fetched: {user: [message objects]}
  GET  /_control/progress {"levels": {user: [level, ...]}, "collectibles": {user: [id, ...]}}:
                         the star levels and collectibles each user holds, levels by id
  POST /_control/balance {"user": id, "soft": n, "hard": n} sets a user's balances
  GET  /_control/gets    the attribution loads and static-file and picture downloads
                         received, each as its request target exactly as sent, in order
  POST /_control/static  {"path": P, "content": TEXT} serves TEXT as the static file P
  POST /_control/answer  {"method": NAME, "element": VALUE} queues VALUE as the answer element
                         of the next call of NAME, exactly as given (a "result", an "error",
                         neither member, or no object at all) but for an object's "id", which
                         is the call's; used once each, in order
  POST /_control/forget_sessions  forgets every session, as a restarted backend does: later
                         calls under a forgotten session key are answered with the error
                         "Session expired" (sign-ins excepted), until the client signs in again
  POST /_control/profile a Facebook profile as the stand-in reads it, with its "token"
  POST /_control/message {"to": id, "type": T, "data": D, "from": id} deposits a message for
                         the user; without "from" it comes from the game itself (sender 0)
  POST /_control/friends {"user": id, "friend": id} makes the two accounts app friends
  POST /_control/picture {"user": id, "colour": [r, g, b]} gives the account a picture of that
                         colour (each 0 to 255) and answers {"url": its address}
  POST /_control/release ends the delays of the batches and GETs received so far: a test
                         holds one back while it gets ready
  POST /_control/reset   forgets the log, the queued faults and the queued answers, and
                         serves the bundle's static files again

Faults: "delay" ({"seconds": s}, answers after s seconds, or at the first /_control/release
after its batch or GET came; without "seconds" only at that release), "hold" (never answers; the
connection stays open until the client leaves), "close" (closes the connection without an answer), "html500" (status 500 with an HTML page), "content_type" (a good answer
as text/plain), "object" (an object instead of the array), "short" (the last element left
out), "reorder" (the elements in reverse order, as JSON-RPC 2.0 allows), "duplicate" (the
first element sent twice), "result" ({"result": VALUE}, every element's "result" replaced by
VALUE), "forget_sessions" (every session forgotten before the batch is answered, as by
/_control/forget_sessions), "error" (every element an "error" member, or only those in
"indices"), "gzip" (the answer gzip-encoded). A GET of a path takes "delay", "hold", "close"
and "html500" as a batch does, and also "forged" ({"content": TEXT}: answered with TEXT instead
of what the listing announced), "empty" (200 with no body) and "cut" (the whole length
announced, half the body sent, then the connection closed); other faults leave it as it is.
"""

import argparse
import base64
import gzip
import hashlib
import hmac
import http.server
import json
import math
import os
import secrets
import threading
import time
import urllib.parse

import serving

# The live and test paths of the ad-attribution service.
# The port of res/derar_config.json, so a player who starts this backend plays online.
DEFAULT_PORT = 8370

ATTRIBUTION_PATHS = ("/modules/adTracking/firstStart.jsp", "/firststart")

# Static files served from the start: path -> file of the bundle.
BUNDLE_STATIC_FILES = {
    "/game/mobile/levels.json": os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res",
                                             "derar_init_data", "levels.json"),
}


def bundle_static_files():
    files = {}
    for path, source in BUNDLE_STATIC_FILES.items():
        try:
            with open(source, "rb") as data:
                files[path] = data.read()
        except OSError:
            pass
    return files

# The side of the square pictures /_control/picture gives: a whole number of 8 x 8 blocks.
PICTURE_SIZE = 96
PICTURES_PATH = "/_social/pictures/"


def flat_jpeg(rgb, size=PICTURE_SIZE):
    """A baseline JPEG, size pixels square, of one colour: every block holds only its mean (DC),
    quantised by 1, so a decoder gives the colour back but for the rounding of its conversion
    to YCbCr and back."""
    r, g, b = rgb
    ycc = [0.299 * r + 0.587 * g + 0.114 * b,
           128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
           128 + 0.5 * r - 0.418688 * g - 0.081312 * b]
    # The mean of a block of value v is 8 (v - 128) in the DCT's scale.
    means = [8 * (min(255, max(0, int(round(value)))) - 128) for value in ycc]

    def segment(marker, payload):
        return bytes([0xFF, marker]) + (len(payload) + 2).to_bytes(2, "big") + payload

    # One DC table: the sizes 0 to 11 of a difference, each a 4-bit code equal to the size; one
    # AC table: only the end of block, the 1-bit code 0.
    dc_table = bytes([0x00]) + bytes([0, 0, 0, 12] + [0] * 12) + bytes(range(12))
    ac_table = bytes([0x10]) + bytes([1] + [0] * 15) + bytes([0x00])
    header = (bytes([0xFF, 0xD8])
              + segment(0xE0, b"JFIF\0" + bytes([1, 1, 0, 0, 1, 0, 1, 0, 0]))
              + segment(0xDB, bytes([0x00]) + bytes([1] * 64))
              + segment(0xC0, bytes([8]) + size.to_bytes(2, "big") + size.to_bytes(2, "big") + bytes([3])
                        + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]))
              + segment(0xC4, dc_table + ac_table)
              + segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0])))

    bits = []

    def put(value, count):
        bits.extend((value >> shift) & 1 for shift in range(count - 1, -1, -1))

    previous = [0, 0, 0]
    for _ in range((size // 8) * (size // 8)):
        for component in range(3):
            difference = means[component] - previous[component]
            previous[component] = means[component]
            length = abs(difference).bit_length()
            put(length, 4)
            # Negative differences are sent as their value less one, in as many low bits.
            put(difference if difference >= 0 else difference - 1 + (1 << length), length)
            put(0, 1)
    bits.extend([1] * (-len(bits) % 8))
    scan = bytearray()
    for start in range(0, len(bits), 8):
        byte = int("".join(map(str, bits[start:start + 8])), 2)
        scan.append(byte)
        if byte == 0xFF:
            scan.append(0x00)
    return header + bytes(scan) + bytes([0xFF, 0xD9])


HANDLERS = {}  # method name -> function(params) returning the "result" value
USER_HANDLERS = {}  # method name -> function(params, core user id) returning the "result" value


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.faults = []
        self.batches = []
        self.answers = {}  # method name -> answer elements queued for its next calls
        self.accounts = {}  # core user id -> {"email", "password", "username"}
        self.next_user_id = 1000
        self.sessions = {}  # session key -> core user id
        self.facebook = {}  # Facebook access token -> core user id
        self.installs = {}  # install id -> the core user id its first sign-in made
        self.gets = []  # the attribution loads: "path?query" each
        self.levels = {}  # core user id -> {level id -> level object}
        self.balances = {}  # core user id -> {"soft": units, "hard": units}
        self.validated = []  # store transaction ids validated, in order
        self.refused = []  # store validations refused: their status texts, in order
        self.rejected_deltas = 0  # currency changes refused for a bad checksum
        self.progressed = {}  # core user id -> seconds since 1970 of its last level upload
        self.static_files = bundle_static_files()  # path -> content (bytes)
        self.profiles = {}  # Facebook access token -> the posted profile
        self.external = {}  # core user id -> Facebook user id
        self.messages = {}  # core user id -> messages waiting
        self.next_message_id = 1
        self.app_friends = {}  # core user id -> ids of the friends made through /_control/friends
        self.handed = {}  # serial of a data text handed out -> {"user", "text", "to": addressees carried to}
        self.boosters = {}  # core user id -> {booster type id -> booster object}
        self.containers = {}  # core user id -> {container id -> container object}
        self.appointments = {}  # core user id -> {item type -> appointment item object}
        self.collectibles = {}  # core user id -> collectible ids, in the order first added
        self.collections = {}  # core user id -> {collection id -> "unlocked" or "redeemed"}
        self.pictures = {}  # core user id -> {"path": where it is served, "url": its address, "content": JPEG}
        self.released = threading.Event()  # set by /_control/release for the delays taken before it

    def clear(self):
        # Called with the lock held: the same lock stays in use.
        lock = self.lock
        self.__init__()
        self.lock = lock


STATE = State()


def forget_sessions():
    """Forgets every session as a restarted backend does; called with the state locked."""
    STATE.sessions.clear()


# Every fault a batch or a GET knows (the usage above says which takes which).
FAULTS = ("delay", "hold", "close", "html500", "content_type", "object", "short", "reorder", "duplicate", "result",
          "forget_sessions", "error", "gzip", "forged", "empty", "cut")


def mistyped_value(fault):
    """The first member of the fault whose value its handler could not use, or None: "seconds" a
    finite number from 0, "indices" a list of integers, "content" a text. Checked when queued,
    so that the request it would hit is not broken in its handler."""
    def number(value):
        return isinstance(value, (int, float)) and not isinstance(value, bool)

    if "seconds" in fault:
        seconds = fault["seconds"]
        if not number(seconds) or not math.isfinite(seconds) or seconds < 0:
            return "seconds"
    if "indices" in fault:
        indices = fault["indices"]
        if not isinstance(indices, list) or not all(isinstance(i, int) and not isinstance(i, bool) for i in indices):
            return "indices"
    if "content" in fault and not isinstance(fault["content"], str):
        return "content"
    return None


def take_fault(methods=(), get_path=None):
    """The first queued fault for a batch calling the methods, or for a GET of get_path: a fault
    without a method is a batch's only, and a GET takes only a fault naming its path. Called with
    the state locked."""
    for index, fault in enumerate(STATE.faults):
        named = fault.get("method") if isinstance(fault, dict) else None
        if get_path is not None:
            taken = named == get_path
        else:
            taken = named is None or named in methods
        if taken:
            # A delay taken now is ended by the next release, however late its handler waits.
            return dict(STATE.faults.pop(index), _released=STATE.released)
    return {}


def wait_for_release(fault):
    """A delay's wait: its seconds, or without them until the next release."""
    seconds = fault.get("seconds")
    fault["_released"].wait(None if seconds is None else float(seconds))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):  # quiet: tests read the log through /_control/log
        pass

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        if (self.headers.get("Content-Encoding") or "").lower() == "gzip":
            body = gzip.decompress(body)
        return body

    def send(self, code, content_type, body, extra=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_json(self, value):
        self.send(200, "application/json", json.dumps(value).encode())

    def do_GET(self):
        # Static paths arrive after the transport's own "/" (two slashes), which urlsplit would
        # take for a host (and the server folds away before self.path): they are matched, and
        # logged, on the target of the request line.
        parts = self.requestline.split()
        target = parts[1] if len(parts) > 1 else self.path
        static_path = "/" + target.split("?", 1)[0].lstrip("/")
        with STATE.lock:
            content = STATE.static_files.get(static_path)
            content_type = "application/json"
            if content is None:
                picture = next((p for p in STATE.pictures.values() if p["path"] == static_path), None)
                if picture is not None:
                    content, content_type = picture["content"], "image/jpeg"
            if content is not None:
                STATE.gets.append(target)
                # A fault whose "method" names the file's path waits for its download.
                fault = take_fault(get_path=static_path)
        if content is not None:
            self.answer_get(fault, content, content_type)
            return
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/_control/log":
            with STATE.lock:
                self.send_json(STATE.batches)
            return
        if url.path == "/_control/calls":
            method = urllib.parse.parse_qs(url.query).get("method", [None])[0]
            with STATE.lock:
                calls = [call for batch in STATE.batches if isinstance(batch["calls"], list)
                         for call in batch["calls"]
                         if method is None or (isinstance(call, dict) and call.get("method") == method)]
            self.send(200, "application/json", json.dumps(calls, separators=(",", ":")).encode())
            return
        if url.path == "/_control/gets":
            with STATE.lock:
                self.send_json(STATE.gets)
            return
        if url.path == "/_control/store":
            with STATE.lock:
                self.send_json({"balances": STATE.balances, "validated": STATE.validated, "refused": STATE.refused,
                                "rejectedDeltas": STATE.rejected_deltas, "accounts": sorted(STATE.accounts)})
            return
        if url.path == "/_control/levels":
            with STATE.lock:
                self.send_json({user: [levels[level_id] for level_id in sorted(levels)]
                                for user, levels in STATE.levels.items()})
            return
        if url.path == "/_control/messages":
            with STATE.lock:
                self.send_json(STATE.messages)
            return
        if url.path == "/_control/progress":
            with STATE.lock:
                self.send_json({"levels": {user: sorted(levels.values(), key=lambda level: level["id"])
                                           for user, levels in STATE.levels.items()},
                                "collectibles": STATE.collectibles})
            return
        if url.path in ATTRIBUTION_PATHS:
            with STATE.lock:
                STATE.gets.append(url.path + ("?" + url.query if url.query else ""))
                fault = take_fault(get_path=url.path)
            self.answer_get(fault, b"<html><body>ok</body></html>", "text/html")
            return
        self.send(404, "text/plain", b"not found")

    def hold(self):
        """Never answers: waits until the client leaves (or the backend ends)."""
        try:
            while self.connection.recv(4096):
                pass
        except OSError:
            pass

    def answer_get(self, fault, content, content_type):
        """Answers a GET with the content, or as the fault queued for its path says."""
        name = fault.get("fault")
        if name == "hold":
            self.hold()
            return
        if name == "delay":
            wait_for_release(fault)
        if name == "close":
            self.close_connection = True
            self.wfile.flush()
            self.connection.close()
        elif name == "html500":
            self.send(500, "text/html", b"<html><body>Internal error</body></html>")
        elif name == "forged":
            # {"content": TEXT}: other bytes than the listing announced, as from someone on the path.
            self.send(200, content_type, fault.get("content", "").encode())
        elif name == "empty":
            self.send(200, content_type, b"")
        elif name == "cut":
            # The whole length announced, half the bytes sent, then the connection closed.
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(content)))
            self.end_headers()
            self.wfile.write(content[:len(content) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.close()
        else:
            self.send(200, content_type, content)

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        try:
            body = self.read_body()
        except (OSError, ValueError):
            self.send(400, "text/plain", b"unreadable body")
            return
        if url.path == "/_control/fault":
            # Checked here: a queued fault is read by the handler of a later batch or GET.
            try:
                fault = json.loads(body)
            except ValueError:
                fault = None
            if not isinstance(fault, dict) or fault.get("fault") not in FAULTS:
                self.send(400, "text/plain", b"a fault is a JSON object naming a known fault")
                return
            wrong = mistyped_value(fault)
            if wrong:
                self.send(400, "text/plain", ("the fault's \"%s\" is not of its type" % wrong).encode())
                return
            with STATE.lock:
                STATE.faults.append(fault)
            self.send_json({"queued": True})
            return
        if url.path == "/_control/forget_sessions":
            with STATE.lock:
                forget_sessions()
            self.send_json({"forgotten": True})
            return
        if url.path == "/_control/answer":
            script = json.loads(body)
            with STATE.lock:
                STATE.answers.setdefault(script["method"], []).append(script["element"])
            self.send_json({"queued": True})
            return
        if url.path == "/_control/balance":
            script = json.loads(body)
            with STATE.lock:
                STATE.balances[script["user"]] = {"soft": script.get("soft", 0), "hard": script.get("hard", 0)}
            self.send_json({"set": True})
            return
        if url.path == "/_control/static":
            script = json.loads(body)
            with STATE.lock:
                STATE.static_files[script["path"]] = script["content"].encode()
            self.send_json({"queued": True})
            return
        if url.path == "/_control/profile":
            profile = json.loads(body)
            with STATE.lock:
                STATE.profiles[profile.get("token", "")] = profile
                link_profile(profile.get("token", ""))
            self.send_json({"stored": True})
            return
        if url.path == "/_control/message":
            script = json.loads(body)
            with STATE.lock:
                deposit_message(script.get("to", 0), script.get("from", 0), script.get("type", ""),
                                script.get("data", ""))
            self.send_json({"deposited": True})
            return
        if url.path == "/_control/picture":
            script = json.loads(body)
            colour = script.get("colour") if isinstance(script, dict) else None
            if not isinstance(colour, list) or len(colour) != 3 or \
                    not all(isinstance(c, int) and not isinstance(c, bool) and 0 <= c <= 255 for c in colour) or \
                    not isinstance(script.get("user"), int):
                self.send(400, "text/plain", b"a picture is {\"user\": id, \"colour\": [r, g, b]}")
                return
            path = "%s%d-%02x%02x%02x.jpg" % ((PICTURES_PATH, script["user"]) + tuple(colour))
            url = "http://127.0.0.1:%d%s" % (self.server.server_address[1], path)
            with STATE.lock:
                STATE.pictures[script["user"]] = {"path": path, "url": url, "content": flat_jpeg(colour)}
            self.send_json({"url": url})
            return
        if url.path == "/_control/friends":
            script = json.loads(body)
            with STATE.lock:
                STATE.app_friends.setdefault(script["user"], set()).add(script["friend"])
                STATE.app_friends.setdefault(script["friend"], set()).add(script["user"])
            self.send_json({"friends": True})
            return
        if url.path == REQUEST_BRIDGE_PATH:
            try:
                request = json.loads(body)
            except ValueError:
                request = None
            with STATE.lock:
                delivered = deliver_request(request)
            if delivered == "unknown sender":
                self.send(403, "text/plain", b"the sender's access token is unknown")
                return
            if delivered == "not handed":
                self.send(403, "text/plain", b"the data text was not handed out to the sender")
                return
            if delivered is None:
                self.send(400, "text/plain", b"a request is {\"token\", \"to\", \"data\"} with a typed data text")
                return
            self.send_json(delivered)
            return
        if url.path == "/_control/release":
            with STATE.lock:
                released, STATE.released = STATE.released, threading.Event()
            released.set()
            self.send_json({"released": True})
            return
        if url.path == "/_control/reset":
            with STATE.lock:
                STATE.clear()
            self.send_json({"reset": True})
            return
        self.answer_batch(url, body)

    def answer_batch(self, url, body):
        try:
            calls = json.loads(body)
        except ValueError:
            calls = None
        with STATE.lock:
            STATE.batches.append({"path": url.path, "query": url.query, "calls": calls})
            fault = take_fault([call.get("method") for call in calls if isinstance(call, dict)]
                               if isinstance(calls, list) else [])
            if fault.get("fault") == "forget_sessions":
                forget_sessions()
            if isinstance(calls, list):
                session = urllib.parse.parse_qs(url.query).get("_session", [""])[0]
                answers = [answer(call, session) for call in calls]
        if not isinstance(calls, list):
            self.send(400, "text/plain", b"a batch is a JSON array")
            return
        name = fault.get("fault")
        if name == "hold":
            # Never answered: the batch waits until the client leaves (or the backend ends).
            self.hold()
            return
        if name == "delay":
            wait_for_release(fault)
        elif name == "close":
            self.close_connection = True
            self.wfile.flush()
            self.connection.close()
            return
        elif name == "html500":
            self.send(500, "text/html", b"<html><body>Internal error</body></html>")
            return
        elif name == "short":
            answers = answers[:-1]
        elif name == "result":
            for element in answers:
                if isinstance(element, dict) and "result" in element:
                    element["result"] = fault.get("result")
        elif name == "reorder":
            answers = answers[::-1]
        elif name == "duplicate":
            answers = answers + answers[:1]
        elif name == "error":
            indices = fault.get("indices", range(len(answers)))
            for i in indices:
                if 0 <= i < len(answers):
                    call_id = answers[i].get("id") if isinstance(answers[i], dict) else None
                    answers[i] = {"jsonrpc": "2.0", "id": call_id, "error": {"code": -32000, "message": "injected"}}
        if name == "object":
            self.send_json({"jsonrpc": "2.0", "result": answers})
        elif name == "content_type":
            self.send(200, "text/plain", json.dumps(answers).encode())
        elif name == "gzip":
            self.send(200, "application/json", gzip.compress(json.dumps(answers).encode()),
                      {"Content-Encoding": "gzip"})
        else:
            self.send_json(answers)


# Calls that need no session, so a forgotten one does not stop them.
SIGN_INS = ("AppVorndomApi.connect", "AppFacebookApi.connectUsingFacebook2")


class Refused(Exception):
    """A call the backend does not carry out: answered with an "error" element of this message."""


def session_error(call, code, message):
    return {"jsonrpc": "2.0", "id": call.get("id"), "error": {"code": code, "message": message}}


def answer(call, session=""):
    """The answer element of one call made under the session key (empty without one); called with
    the state locked. A call that reads or changes a player's data (a user handler's) runs for the
    user of a live session only; the others read no player's data and change none."""
    if not isinstance(call, dict):
        return {"jsonrpc": "2.0", "id": None, "error": {"code": -32600, "message": "not a call"}}
    queued = STATE.answers.get(call.get("method"))
    if queued:
        element = queued.pop(0)
        if isinstance(element, dict):
            element = dict(element, id=call.get("id"))
        return element
    method = call.get("method")
    user = STATE.sessions.get(session) if session else None
    # A key made before its user's last sign-in, forgotten, or never made (guessed) has expired:
    # a real client signs in again and sends the call anew.
    if session and user is None and method not in SIGN_INS:
        return session_error(call, -32001, "Session expired")
    user_handler = USER_HANDLERS.get(method)
    if user_handler:
        # A player's data is read or changed only under that player's session: nobody acts
        # for a user without one.
        if user is None:
            return session_error(call, -32002, "Not signed in")
        try:
            result = user_handler(call.get("params"), user)
        except Refused as refused:
            return session_error(call, -32003, str(refused))
    else:
        handler = HANDLERS.get(method)
        result = handler(call.get("params")) if handler else None
    return {"jsonrpc": "2.0", "id": call.get("id"), "result": result}


def new_session_key(user_id):
    """A new session key for the user, drawn at random; the user's earlier keys end with it.
    Called with the state locked."""
    for key in [key for key, owner in STATE.sessions.items() if owner == user_id]:
        del STATE.sessions[key]
    key = secrets.token_urlsafe(24)
    STATE.sessions[key] = user_id
    return key


def vorndom_connect(params):
    """Account-system sign-in: id 0 makes a new user, a known id with its password logs in,
    anything else answers the status "error"."""
    if not isinstance(params, list) or len(params) < 3:
        return {"status": "error"}
    user_id, email, password = params[0], params[1], params[2]
    install = params[6] if len(params) > 6 and isinstance(params[6], str) and params[6] else None
    made = STATE.installs.get(install)
    if user_id == 0 and made is not None and STATE.accounts[made]["password"] == password:
        user_id = made
        status = "LOGIN"
    elif user_id == 0:
        STATE.next_user_id += 1
        user_id = STATE.next_user_id
        STATE.accounts[user_id] = {"email": email, "password": password, "username": "Player%d" % user_id}
        if install is not None:
            STATE.installs[install] = user_id
        status = "NEW_USER"
    else:
        account = STATE.accounts.get(user_id)
        if account is None or account["password"] != password:
            return {"status": "error"}
        status = "LOGIN"
    account = STATE.accounts[user_id]
    return {"status": status, "coreUserId": user_id, "email": account["email"], "username": account["username"],
            "sessionKey": new_session_key(user_id), "signInCount": 1, "nameStatus": 0}


HANDLERS["AppVorndomApi.connect"] = vorndom_connect


def connecting_account(params):
    """The account a Facebook sign-in comes from (sign-ins carry no session): the one whose
    e-mail and password it carries (first and second parameters); None when no account or more
    than one matches. Called with the state locked."""
    if not isinstance(params, list) or len(params) < 2 or not isinstance(params[1], str) or not params[1]:
        return None
    matching = [user_id for user_id, account in STATE.accounts.items()
                if account["email"] == params[0] and account["password"] == params[1]]
    return matching[0] if len(matching) == 1 else None


def facebook_connect(params):
    """Facebook sign-in: the token (third parameter) names the Facebook user. A token seen for
    the first time joins the account that signs in with it ("NEW_USER" with that account's id,
    which keeps its levels, balances and everything else), or makes a new user when that account
    is unknown or joined to another token; a known token logs in to its account ("LOGIN"), or
    answers "CORE_USER_MISMATCH" with its account's id when it comes from another account, as
    from a second device. An empty or missing token answers "error". "CHANGED_CORE_USER" is
    scripted with /_control/answer."""
    token = params[2] if isinstance(params, list) and len(params) > 2 else None
    if not isinstance(token, str) or not token:
        return {"status": "error"}
    user_id = STATE.facebook.get(token)
    connecting = connecting_account(params)
    status = "LOGIN"
    if user_id is None:
        if connecting is not None and connecting not in STATE.facebook.values():
            user_id = STATE.facebook[token] = connecting
        else:
            STATE.next_user_id += 1
            user_id = STATE.facebook[token] = STATE.next_user_id
            STATE.accounts[user_id] = {"email": params[0], "password": params[1], "username": "Fb%d" % user_id}
        status = "NEW_USER"
    elif connecting is not None and connecting != user_id:
        status = "CORE_USER_MISMATCH"
    account = STATE.accounts[user_id]
    link_profile(token)
    return {"status": status, "coreUserId": user_id, "email": account["email"], "username": account["username"],
            "sessionKey": new_session_key(user_id), "signInCount": 1, "nameStatus": 0, "successful": True}


HANDLERS["AppFacebookApi.connectUsingFacebook2"] = facebook_connect


def check_version(params):
    """Version check: a client version (second parameter) below "2.0" is told of a new one,
    below "1.0" that the update is required."""
    version = params[1] if isinstance(params, list) and len(params) > 1 and isinstance(params[1], str) else ""
    return {"currentBuildString": "2.0", "newVersionAvailable": version < "2.0",
            "updateRequired": version < "1.0", "messages": []}


HANDLERS["ClientVersionCheck.checkVersion"] = check_version


def synchronize_levels(params, user):
    """Star levels sent by a client (fifth parameter): merged into the user's copy as the
    client merges them (a higher score only with stars, stars only grow, unlocking wins)."""
    levels = params[4] if isinstance(params, list) and len(params) > 4 and isinstance(params[4], list) else []
    stored = STATE.levels.setdefault(user, {})
    STATE.progressed[user] = int(time.time())
    for level in levels:
        if not isinstance(level, dict) or not isinstance(level.get("id"), int):
            continue
        old = stored.setdefault(level["id"], {"id": level["id"], "score": 0, "stars": 0, "locked": True,
                                              "unlockTime": 0})
        score, stars = level.get("score", 0), level.get("stars", 0)
        if isinstance(score, int) and isinstance(stars, int) and score > old["score"] and stars > 0:
            old["score"] = score
        if isinstance(stars, int) and stars > old["stars"]:
            old["stars"] = stars
        if level.get("locked") is False:
            old["locked"] = False
    return None


USER_HANDLERS["AppStarLevelApi.synchronizeLevels"] = synchronize_levels


def get_levels(params, user):
    """The user's star levels, by level id."""
    return [STATE.levels[user][level_id] for level_id in sorted(STATE.levels.get(user, {}))]


USER_HANDLERS["AppStarLevelApi.getLevels"] = get_levels


def get_level_toplist(params, user):
    """Every user with a score on the level (the player's friends here are all players),
    highest first, at most count (second parameter) entries."""
    level_id = params[0] if isinstance(params, list) and params else None
    count = params[1] if isinstance(params, list) and len(params) > 1 and isinstance(params[1], int) else 100
    entries = [{"userId": other, "value": levels[level_id]["score"]}
               for other, levels in STATE.levels.items() if level_id in levels and levels[level_id]["score"] > 0]
    entries.sort(key=lambda entry: -entry["value"])
    return {"entries": entries[:max(count, 0)]}


USER_HANDLERS["AppStarLevelApi.getLevelToplist"] = get_level_toplist


# Currency and products.
CONFIG = {"checksum_secret": "Gr3llVc9Qx7LmT2p", "receipt_key": "grell-local-store-receipt-key"}
STARTING_SOFT = 1000
STARTING_HARD = 0
# The gold packages: the store product each is bought as and the gold bars it credits, those the
# game's gold shop shows for each pack.
GOLD_PACKAGES = {
    5124: ("com.quorbix.iap.gorvanetovek.gold.extra.small", 10),
    5125: ("com.quorbix.iap.gorvanetovek.gold.small", 52),
    5126: ("com.quorbix.iap.gorvanetovek.gold.medium", 105),
    5127: ("com.quorbix.iap.gorvanetovek.gold.large", 556),
    5128: ("com.quorbix.iap.gorvanetovek.gold.extra.large", 1257),
}


def package(type_id, hard, soft, items):
    return {"productPackageTypeId": type_id, "hardCurrencyPrice": hard, "softCurrencyPrice": soft,
            "listHardCurrencyPrice": hard, "listSoftCurrencyPrice": soft,
            "displayProducts": [{"itemTypeId": item, "hardCurrencyPrice": hard, "softCurrencyPrice": soft,
                                 "listHardCurrencyPrice": hard, "listSoftCurrencyPrice": soft} for item in items]}


# Prices in hundredths, as the client reads them. The boosters sold for gold (res/boosters.json)
# cost one gold bar each and deliver their booster; 5024 is the two pre-game moves sold for magic
# beans, as the game's built-in catalogue has it.
GOLD_BOOSTERS = {5020: 6100, 5021: 6107, 5022: 6108, 5023: 6109, 5025: 6105, 5026: 6102, 5027: 6106, 5028: 6103}
# The extra-moves bundle the out-of-moves offer shows the price of: the extra-moves booster, at
# the price of the booster's own package, which the offer buys.
EXTRA_MOVES_BUNDLE = 5100
# The magic-bean packs sold for gold bars, as the game's shop lists them: package -> (the item
# it delivers, gold bars in hundredths, the magic beans it credits in whole units). The credits
# are those the shop shows for each pack.
BEAN_PACKAGES = {
    5010: (6011, 1000, 1000),
    5011: (6012, 2500, 3000),
    5012: (6013, 7500, 10000),
    5013: (6014, 20000, 30000),
    5014: (6015, 30000, 50000),
}
# A collaboration lock bought open: one package per lock and number of slots still empty (the
# lock's id times three plus the empty slots, less one), three gold bars a slot, delivering the
# lock's item. Every lock has three slots.
FIRST_COLLABORATION_PACKAGE = 5251
COLLABORATION_SLOTS = 3
COLLABORATION_PACKAGES = [package(FIRST_COLLABORATION_PACKAGE + index, 300 * (index % 3 + 1), 0, [6350 + index])
                          for index in range(33)]
PACKAGES = sorted([package(type_id, 100, 0, [item]) for type_id, item in GOLD_BOOSTERS.items()]
                  + [package(EXTRA_MOVES_BUNDLE, 100, 0, [GOLD_BOOSTERS[5020]])]
                  + [package(5024, 0, 50000, [6104]), package(5069, 0, 25000, [6169]),
                     package(5200, 900, 0, [6300]), package(5301, 0, 50000, [6401]),
                     package(5302, 0, 100000, [6402])]
                  + [package(type_id, gold, 0, [item]) for type_id, (item, gold, _) in BEAN_PACKAGES.items()]
                  + COLLABORATION_PACKAGES,
                  key=lambda p: p["productPackageTypeId"])


def balance(user):
    """The user's balances, made on first use; called with the state locked."""
    return STATE.balances.setdefault(user, {"soft": STARTING_SOFT, "hard": STARTING_HARD})


def balance_answer(user):
    account = balance(user)
    return {"softCurrency": account["soft"], "hardCurrency": account["hard"]}


def checked_change(change, checksum):
    """The delta of a currency change whose checksum matches, else None."""
    if not isinstance(change, dict) or not isinstance(change.get("softCurrencyDelta"), int):
        return None
    details = change.get("details") if isinstance(change.get("details"), str) else ""
    text = "%d:%s:%s" % (change["softCurrencyDelta"], details, CONFIG["checksum_secret"])
    expected = hashlib.md5(text.encode()).hexdigest()
    if not isinstance(checksum, str) or not hmac.compare_digest(expected.encode(), checksum.encode()):
        return None
    return change["softCurrencyDelta"]


def get_balance(params, user):
    return balance_answer(user)


USER_HANDLERS["AppVirtualCurrencyApi.getBalance"] = get_balance


def payout_soft_currency(params, user):
    """A payout (change, checksum) applied to the user's soft balance unless its checksum is bad."""
    change = params[0] if isinstance(params, list) and params else None
    delta = checked_change(change, params[1] if isinstance(params, list) and len(params) > 1 else None)
    if delta is None:
        STATE.rejected_deltas += 1
    else:
        balance(user)["soft"] += delta
    return balance_answer(user)


USER_HANDLERS["AppVirtualCurrencyApi.payoutSoftCurrency"] = payout_soft_currency


def apply_offline_delta(params, user):
    """A change made offline (sign-in source, core user id, change, checksum), applied to that
    user when its checksum matches and the session is that user's."""
    if not isinstance(params, list) or len(params) < 4 or params[1] != user:
        STATE.rejected_deltas += 1
        return None
    delta = checked_change(params[2], params[3])
    if delta is None:
        STATE.rejected_deltas += 1
        return None
    balance(params[1])["soft"] += delta
    return None


USER_HANDLERS["AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta"] = apply_offline_delta


def get_all_product_packages(params):
    return PACKAGES


HANDLERS["AppProductApi.getAllProductPackages"] = get_all_product_packages


def purchase_from_vorn(params, user):
    """(package type, currency code, placement, core user id, install id): debits the price."""
    if not isinstance(params, list) or len(params) < 2:
        return {"status": "error"}
    type_id, code = params[0], params[1]
    found = next((p for p in PACKAGES if p["productPackageTypeId"] == type_id), None)
    if found is None or code not in ("VHC", "VSC"):
        return {"productPackageTypeId": type_id, "status": "error", "itemTypeIdToDeliver": []}
    kind = "hard" if code == "VHC" else "soft"
    price = (found["hardCurrencyPrice"] if kind == "hard" else found["softCurrencyPrice"]) // 100
    account = balance(user)
    if account[kind] < price:
        return {"productPackageTypeId": type_id, "status": "not_enough_money", "itemTypeIdToDeliver": []}
    account[kind] -= price
    if type_id in BEAN_PACKAGES:
        account["soft"] += BEAN_PACKAGES[type_id][2]
    if found in COLLABORATION_PACKAGES:
        book_bought_lock(user, type_id - FIRST_COLLABORATION_PACKAGE)
    return {"productPackageTypeId": type_id, "status": "ok",
            "itemTypeIdToDeliver": [item["itemTypeId"] for item in found["displayProducts"]]}


def book_bought_lock(user, index):
    """Fills the empty slots the package paid for in the user's copy of its lock, as bought
    slots (-1 for the first slot, -2 for the second, ...), so that a game that never heard the
    answer finds the lock open when it reads the locks again; called with the state locked."""
    container_id, paid = index // 3, index % 3 + 1
    stored = STATE.containers.setdefault(user, {}).setdefault(container_id, {"id": container_id, "slots": []})
    while len(stored["slots"]) < COLLABORATION_SLOTS:
        stored["slots"].append({"filled": False, "friendId": -1})
    for position, slot in enumerate(stored["slots"]):
        if paid > 0 and slot.get("filled") is not True:
            stored["slots"][position] = {"filled": True, "friendId": -(position + 1)}
            paid -= 1


USER_HANDLERS["AppProductApi.purchaseFromVorn"] = purchase_from_vorn


def checked_receipt(receipt_data):
    """(product id, transaction id) of a local-store receipt whose signature checks, else None."""
    try:
        record = json.loads(base64.b64decode(receipt_data, validate=True))
        product, transaction, nonce, signature = (record["product"], record["transaction"], record["nonce"],
                                                  record["signature"])
        if not all(isinstance(value, str) for value in (product, transaction, nonce, signature)):
            return None
    except (ValueError, TypeError, KeyError):
        return None
    message = "\0".join((product, transaction, nonce)).encode()
    expected = hmac.new(CONFIG["receipt_key"].encode(), message, hashlib.sha256).hexdigest()
    return (product, transaction) if hmac.compare_digest(expected.encode(), signature.encode()) else None


def purchased_in_store(params, user):
    """(package type, receipt, transaction id, placement, install id, test): validates the
    receipt once and credits the package's gold bars."""
    type_id = params[0] if isinstance(params, list) and params else None
    receipt = params[1] if isinstance(params, list) and len(params) > 1 and isinstance(params[1], dict) else {}
    checked = checked_receipt(receipt.get("receiptData"))
    gold = GOLD_PACKAGES.get(type_id) if isinstance(type_id, int) else None
    status = "ok"
    if checked is None or gold is None or checked[0] != gold[0] or receipt.get("productId") != gold[0]:
        status = "invalid_receipt"
    elif checked[1] in STATE.validated:
        status = "already_validated"
    if status != "ok":
        STATE.refused.append(status)
        return {"productPackageTypeId": type_id, "status": status, "itemTypeIdToDeliver": []}
    STATE.validated.append(checked[1])
    balance(user)["hard"] += gold[1]
    return {"productPackageTypeId": type_id, "status": "ok", "itemTypeIdToDeliver": [6000]}


USER_HANDLERS["AppProductApi.purchasedInStore"] = purchased_in_store
def get_user_progressions(params, user):
    """Every user whose furthest level (the highest one unlocked or scored) lies between the
    first and the last level asked for (first two parameters), at most count (third) of them."""
    if not isinstance(params, list) or len(params) < 3 or not all(isinstance(p, int) for p in params[:3]):
        return {"entries": []}
    first, last, count = params[0], params[1], params[2]
    entries = []
    for other, levels in sorted(STATE.levels.items()):
        reached = [level_id for level_id, level in levels.items() if level["score"] > 0 or not level["locked"]]
        if reached and first <= max(reached) <= last:
            entries.append({"userId": other, "levelId": max(reached), "timestamp": STATE.progressed.get(other, 0)})
    return {"entries": entries[:max(count, 0)]}


USER_HANDLERS["AppStarLevelApi.getUserProgressions"] = get_user_progressions


def get_files(params):
    """The static files as JSON text: path -> "name@checksum"."""
    listing = {}
    for path, content in STATE.static_files.items():
        listing[path] = "%s@%s" % (path.rsplit("/", 1)[-1], hashlib.md5(content).hexdigest())
    return json.dumps(listing)


HANDLERS["StaticFileManagerApi.getFiles"] = get_files
def link_profile(token):
    """Gives the account of the token the Facebook id of its posted profile, once both are
    known; called with the state locked."""
    user_id = STATE.facebook.get(token)
    profile = STATE.profiles.get(token)
    if user_id is not None and isinstance(profile, dict) and isinstance(profile.get("user"), dict):
        STATE.external[user_id] = str(profile["user"].get("id", ""))


def social_user(user_id):
    """The social user of an account: its profile's names for a Facebook account, else the
    account's name; its picture's address once it has one."""
    account = STATE.accounts.get(user_id, {})
    picture = STATE.pictures.get(user_id, {}).get("url", "")
    user = {"userId": user_id, "externalUserId": STATE.external.get(user_id, ""),
            "name": account.get("username", ""), "firstName": account.get("username", ""), "pic": picture,
            "pic100": picture, "country": "", "lastSignInTime": 0}
    for profile in STATE.profiles.values():
        if isinstance(profile, dict) and STATE.facebook.get(profile.get("token")) == user_id:
            me = profile.get("user") if isinstance(profile.get("user"), dict) else {}
            user["name"] = str(me.get("name") or user["name"])
            # A profile without a first name shows its name rather than the account's id.
            user["firstName"] = str(me.get("first_name") or me.get("name") or user["firstName"])
    return user


def get_current_user(params, user):
    return social_user(user)


USER_HANDLERS["AppSocialUserApi.getCurrentUser"] = get_current_user


def get_app_friends(params, user):
    """The accounts whose Facebook ids the user's profile lists as app users, in profile order."""
    friends = []
    for profile in STATE.profiles.values():
        if not isinstance(profile, dict) or STATE.facebook.get(profile.get("token")) != user:
            continue
        for entry in profile.get("friends") or []:
            if not isinstance(entry, dict) or not entry.get("is_app_user"):
                continue
            for other, external in STATE.external.items():
                if external == str(entry.get("uid")) and other != user:
                    friends.append(social_user(other))
    for other in sorted(STATE.app_friends.get(user, ())):
        friends.append(social_user(other))
    return friends


USER_HANDLERS["AppSocialUserApi.getAppFriends"] = get_app_friends


def message_data(message_type, data, user):
    """The data text a message to friends carries, handed to the user as its sender; called with
    the state locked."""
    STATE.next_message_id += 1
    serial = STATE.next_message_id
    text = json.dumps({"type": message_type, "data": data, "serial": serial}, separators=(",", ":"))
    STATE.handed[serial] = {"user": user, "text": text, "to": set()}
    return text


def get_url_message_data(params, user):
    params = params if isinstance(params, list) else []
    return message_data(params[1] if len(params) > 1 else None, params[0] if params else None, user)


def get_url_message(params, user):
    params = params if isinstance(params, list) else []
    return message_data(params[0] if params else None, None, user)


USER_HANDLERS["MessageApi.getUrlMessageDataOncePerId"] = get_url_message_data
USER_HANDLERS["MessageApi.getUrlMessageOncePerId"] = get_url_message

# As many friends as the game's selector can tick at once, and then some.
MAX_REQUEST_ADDRESSEES = 50


def handed_text(text, sender):
    """(serial, type, data) of a data text handed out to the sender, exactly as handed out, with a
    message type; None for any other text. Called with the state locked."""
    try:
        carried = json.loads(text) if isinstance(text, str) else None
    except ValueError:
        carried = None
    serial = carried.get("serial") if isinstance(carried, dict) else None
    handed = STATE.handed.get(serial) if isinstance(serial, int) and not isinstance(serial, bool) else None
    if handed is None or handed["user"] != sender or handed["text"] != text:
        return None
    message_type = carried.get("type")
    if not isinstance(message_type, str) or not message_type:
        return None
    data = carried.get("data")
    if data is None:
        data = ""
    elif not isinstance(data, str):
        data = json.dumps(data, separators=(",", ":"))
    return serial, message_type, data


def friend_accounts(user):
    """The core user ids of the user's friends: the accounts whose Facebook ids its profiles list,
    and its app friends; called with the state locked."""
    friends = set(STATE.app_friends.get(user, ()))
    for external in friends_facebook_ids(user):
        other = account_of_facebook_id(external)
        if other is not None:
            friends.add(other)
    friends.discard(user)
    return friends


def carry(serial, sender, to_user, message_type, data):
    """Deposits the message of a handed-out data text for the addressee, once: False when the text
    has gone to as many addressees as one request may have. Called with the state locked."""
    carried_to = STATE.handed[serial]["to"]
    if to_user in carried_to:
        return True
    if len(carried_to) >= MAX_REQUEST_ADDRESSEES:
        return False
    carried_to.add(to_user)
    deposit_message(to_user, sender, message_type, data)
    return True


def send_message(params, user):
    """A message from the signed-in user to a friend (first parameter) with a data text (third)
    handed out to that user, deposited once per addressee; anything else is refused."""
    params = params if isinstance(params, list) else []
    to_user = params[0] if params and isinstance(params[0], int) and not isinstance(params[0], bool) else None
    handed = handed_text(params[2] if len(params) > 2 else None, user)
    if handed is None:
        raise Refused("the data text was not handed out to this sender")
    if to_user is None or to_user == user or to_user not in friend_accounts(user):
        raise Refused("the addressee is no friend of the sender")
    if not carry(handed[0], user, to_user, handed[1], handed[2]):
        raise Refused("a request goes to at most %d friends" % MAX_REQUEST_ADDRESSEES)
    return None


def deposit_message(to_user, from_user, message_type, data):
    """Keeps a message for the addressee until fetched; called with the state locked."""
    STATE.next_message_id += 1
    STATE.messages.setdefault(to_user, []).append(
        {"id": STATE.next_message_id, "toUserId": to_user, "fromUserId": from_user, "time": int(time.time()),
         "type": message_type, "data": data})


USER_HANDLERS["AppVorndomApi.sendMessage"] = send_message

REQUEST_BRIDGE_PATH = "/_social/requests"


def account_of_facebook_id(external):
    """The core user id whose account holds the Facebook id, or None; called with the state
    locked."""
    for user_id, known in STATE.external.items():
        if known and known == external:
            return user_id
    return None


def friends_facebook_ids(user):
    """The Facebook ids of the user's friends: those its profiles list and those of its app
    friends' accounts; called with the state locked."""
    ids = set()
    for profile in STATE.profiles.values():
        if isinstance(profile, dict) and STATE.facebook.get(profile.get("token")) == user:
            for entry in profile.get("friends") or []:
                if isinstance(entry, dict) and entry.get("uid") is not None:
                    ids.add(str(entry.get("uid")))
    for other in STATE.app_friends.get(user, ()):
        if STATE.external.get(other):
            ids.add(STATE.external[other])
    return ids


def deliver_request(request):
    """Deposits a request sent through the social network for each addressee, once: the answer,
    None for a request that is not one, "unknown sender" when its token signed in to no account,
    "not handed" when its data text was not handed out to that account. Called with the state
    locked."""
    if not isinstance(request, dict) or not isinstance(request.get("to"), list) or \
            not isinstance(request.get("data"), str):
        return None
    token = request.get("token")
    sender = STATE.facebook.get(token) if isinstance(token, str) and token else None
    if sender is None:
        return "unknown sender"
    if len(request["to"]) > MAX_REQUEST_ADDRESSEES:
        return None
    handed = handed_text(request["data"], sender)
    if handed is None:
        return "not handed"
    serial, message_type, data = handed
    # The network carries a request only to the sender's friends, never back to the sender.
    friends = friends_facebook_ids(sender)
    answer = {"delivered": [], "unknown": [], "refused": []}
    for external in request["to"]:
        external = str(external)
        to_user = account_of_facebook_id(external)
        if external not in friends or to_user == sender:
            answer["refused"].append(external)
        elif to_user is None:
            answer["unknown"].append(external)
        elif carry(serial, sender, to_user, message_type, data):
            answer["delivered"].append(to_user)
        else:
            answer["refused"].append(external)
    return answer


def fetch_and_delete_messages(params, user):
    return STATE.messages.pop(user, [])


USER_HANDLERS["MessageApi.fetchAndDeleteMessages"] = fetch_and_delete_messages


def unlock_booster(params, user):
    type_id = params[0] if isinstance(params, list) and params and isinstance(params[0], int) else 0
    booster = STATE.boosters.setdefault(user, {}).setdefault(
        type_id, {"type": "", "typeId": type_id, "amount": 0, "category": "", "availability": 1})
    booster["availability"] = 2
    return booster


USER_HANDLERS["AppBoosterApi.unlockBooster"] = unlock_booster


def synchronize_collaboration(params, user):
    """The containers sent (first parameter): a filled slot sent fills the stored slot."""
    sent = params[0] if isinstance(params, list) and params and isinstance(params[0], list) else []
    stored = STATE.containers.setdefault(user, {})
    for container in sent:
        if not isinstance(container, dict) or not isinstance(container.get("id"), int):
            continue
        slots = [slot for slot in container.get("slots") or [] if isinstance(slot, dict)]
        old = stored.setdefault(container["id"], {"id": container["id"], "slots": []})
        while len(old["slots"]) < len(slots):
            old["slots"].append({"filled": False, "friendId": -1})
        for index, slot in enumerate(slots):
            if slot.get("filled") is True:
                old["slots"][index] = {"filled": True, "friendId": slot.get("friendId", 0)}
    return None


def get_collaboration(params, user):
    ids = params[0] if isinstance(params, list) and params and isinstance(params[0], list) else []
    stored = STATE.containers.get(user, {})
    return [stored[container_id] for container_id in ids if container_id in stored]


USER_HANDLERS["AppCollaborationApi.synchronizeCollaborationContainers"] = synchronize_collaboration
USER_HANDLERS["AppCollaborationApi.getCollaborationContainers"] = get_collaboration


def first_int(params):
    return params[0] if isinstance(params, list) and params and isinstance(params[0], int) else 0


def first_object(params):
    return params[0] if isinstance(params, list) and params and isinstance(params[0], dict) else {}


def unlock_appointment(params, user):
    type_id = first_int(params)
    item = STATE.appointments.setdefault(user, {}).setdefault(
        type_id, {"itemId": type_id, "amount": 0, "remain": 0, "total": 0, "avail": 1})
    item["avail"] = 2
    return item


def track_appointment_used(params, user):
    return None


USER_HANDLERS["AppAppointmentApi.unlockItem"] = unlock_appointment
USER_HANDLERS["AppAppointmentApi.trackAppointmentBoosterUsed"] = track_appointment_used


def all_collectibles(params, user):
    return {"collectibles": list(STATE.collectibles.get(user, []))}


def add_to_collection(params, user):
    held = STATE.collectibles.setdefault(user, [])
    for collectible in first_object(params).get("collectibles") or []:
        if isinstance(collectible, int) and collectible not in held:
            held.append(collectible)
    return all_collectibles(params, user)


def collection_statuses(params, user):
    return [{"itemId": item, "avail": avail} for item, avail in sorted(STATE.collections.get(user, {}).items())]


def set_collection(avail):
    def handler(params, user):
        item = first_object(params).get("collectionItemType")
        if isinstance(item, int):
            STATE.collections.setdefault(user, {})[item] = avail
        return collection_statuses(params, user)
    return handler


USER_HANDLERS["AppCollectionFeatureApi.getAllCollectibles"] = all_collectibles
USER_HANDLERS["AppCollectionFeatureApi.addToCollection"] = add_to_collection
USER_HANDLERS["AppCollectionFeatureApi.getCollections"] = collection_statuses
USER_HANDLERS["AppCollectionFeatureApi.unlockReward"] = set_collection("unlocked")
USER_HANDLERS["AppCollectionFeatureApi.redeemReward"] = set_collection("redeemed")

for story in ("publishCompletedLevel", "publishGaveLife", "publishPassFriend", "publishFriendBeaten",
              "publishHighScore"):
    HANDLERS["AppOpenGraphPublisher." + story] = lambda params: None


def main():
    # The whole docstring is the usage: the control paths and faults are what a tester looks up.
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=DEFAULT_PORT, help="port on 127.0.0.1 (0: a free one)")
    parser.add_argument("--lifetime", type=float, default=0.0, help="seconds before exiting (0: until stopped)")
    parser.add_argument("--checksum-secret", default=CONFIG["checksum_secret"],
                        help="secret of the currency changes' checksums (the client's default)")
    parser.add_argument("--receipt-key", default=CONFIG["receipt_key"],
                        help="key of the local store's receipt signatures (the client's default)")
    args = parser.parse_args()
    CONFIG["checksum_secret"] = args.checksum_secret
    CONFIG["receipt_key"] = args.receipt_key

    serving.serve(Handler, args.port, args.lifetime)


if __name__ == "__main__":
    main()

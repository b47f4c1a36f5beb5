#!/usr/bin/env python3
"""The loopback backend's sessions and message routes: no call acts for a player without that
player's live session, and a message is deposited only from the signed-in sender to its friends,
with a data text handed out to that sender, once per addressee."""

import json
import os
import subprocess
import sys
import threading
import time
import unittest
import urllib.error
import urllib.request

BACKEND = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "backend.py")
# Only a backend that would never answer or never leave reaches this: a busy machine may take
# seconds for either.
PATIENCE_SECONDS = 60


class Backend:
    def __init__(self):
        self.process = subprocess.Popen([sys.executable, BACKEND, "--port", "0", "--lifetime", "120"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = self.process.stdout.readline().decode()
        self.port = int(line.split()[1])

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=PATIENCE_SECONDS)
        self.process.stdout.close()

    def post(self, path, body):
        """(HTTP status, answer as JSON or text)."""
        data = body if isinstance(body, bytes) else json.dumps(body).encode()
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data, method="POST")
        try:
            with urllib.request.urlopen(request, timeout=PATIENCE_SECONDS) as response:
                return response.status, json.loads(response.read())
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    def get(self, path):
        with urllib.request.urlopen("http://127.0.0.1:%d%s" % (self.port, path), timeout=PATIENCE_SECONDS) as response:
            return json.loads(response.read())

    def call(self, method, params, session=None):
        """The answer element of one call, under the session key when one is given."""
        path = "/rpc" + ("?_session=" + urllib.request.quote(session, safe="") if session is not None else "")
        status, answer = self.post(path, [{"jsonrpc": "2.0", "id": 1, "method": method, "params": params}])
        assert status == 200, answer
        return answer[0]

    def sign_up(self, name):
        """(core user id, session key) of a new device account."""
        result = self.call("AppVorndomApi.connect", [0, name + "@example.com", "pw-" + name, "", "", "", name])["result"]
        return result["coreUserId"], result["sessionKey"]

    def log_in(self, user, name):
        return self.call("AppVorndomApi.connect", [user, name + "@example.com", "pw-" + name])["result"]["sessionKey"]

    def data_text(self, session, message_type="giveLife", data=None):
        if data is None:
            return self.call("MessageApi.getUrlMessageOncePerId", [message_type, "t"], session)["result"]
        return self.call("MessageApi.getUrlMessageDataOncePerId", [data, message_type, "t"], session)["result"]

    def waiting(self, user):
        return self.get("/_control/messages").get(str(user), [])


class BackendTest(unittest.TestCase):
    def setUp(self):
        self.backend = Backend()
        self.addCleanup(self.backend.close)


class Sessions(BackendTest):
    def test_keys_are_long_random_and_end_with_the_next_sign_in(self):
        user, first = self.backend.sign_up("ann")
        other, _ = self.backend.sign_up("ben")
        self.assertGreaterEqual(len(first), 22)  # at least 128 bits, URL-safe
        self.assertNotIn(str(user), first)
        second = self.backend.log_in(user, "ann")
        self.assertNotEqual(first, second)
        self.assertEqual(self.backend.call("AppVirtualCurrencyApi.getBalance", [], first)["error"]["message"],
                         "Session expired")
        self.assertIn("result", self.backend.call("AppVirtualCurrencyApi.getBalance", [], second))

    def test_player_calls_act_only_for_the_live_session_of_their_player(self):
        ann, ann_key = self.backend.sign_up("ann")
        ben, ben_key = self.backend.sign_up("ben")
        old_key = ann_key
        ann_key = self.backend.log_in(ann, "ann")
        self.backend.post("/_control/friends", {"user": ann, "friend": ben})
        self.backend.post("/_control/balance", {"user": ann, "soft": 500, "hard": 20})
        text = self.backend.data_text(ben_key)
        # (method, parameters) of every kind of call that reads or changes a player's data.
        calls = [
            ("AppVirtualCurrencyApi.getBalance", []),
            ("AppVirtualCurrencyApi.payoutSoftCurrency", [{"softCurrencyDelta": 5, "details": ""}, ""]),
            ("AppVirtualCurrencyApi.applySoftCurrencyOfflineDelta", [3, ann, {"softCurrencyDelta": 5}, ""]),
            ("AppProductApi.purchaseFromVorn", [5200, "VHC", "", ann, ""]),
            ("AppProductApi.purchasedInStore", [5124, {"productId": "x", "receiptData": ""}, "t", "", "", False]),
            ("AppStarLevelApi.synchronizeLevels", [0, 0, 0, 0, [{"id": 1, "score": 10, "stars": 1}]]),
            ("AppStarLevelApi.getLevels", []),
            ("AppStarLevelApi.getLevelToplist", [1, 10]),
            ("AppStarLevelApi.getUserProgressions", [1, 10, 10]),
            ("AppSocialUserApi.getAppFriends", []),
            ("AppSocialUserApi.getCurrentUser", []),
            ("MessageApi.fetchAndDeleteMessages", []),
            ("MessageApi.getUrlMessageOncePerId", ["giveLife", "t"]),
            ("MessageApi.getUrlMessageDataOncePerId", ["1", "requestCollaboration", "t"]),
            ("AppVorndomApi.sendMessage", [ben, "t", text, "t"]),
            ("AppCollaborationApi.synchronizeCollaborationContainers",
             [[{"id": 1, "slots": [{"filled": True, "friendId": 0}] * 3}]]),
            ("AppCollaborationApi.getCollaborationContainers", [[1]]),
            ("AppBoosterApi.unlockBooster", [6100]),
            ("AppAppointmentApi.unlockItem", [7]),
            ("AppCollectionFeatureApi.addToCollection", [{"collectibles": [3]}]),
            ("AppCollectionFeatureApi.unlockReward", [{"collectionItemType": 1}]),
        ]
        self.backend.post("/_control/message", {"to": ann, "type": "giveLife", "data": ""})
        before = (self.backend.get("/_control/store"), self.backend.get("/_control/messages"))
        # A key that is no live session of anybody's is refused whole, whatever the call.
        refusals = {"no session": (None, -32002), "guessed key": ("sk-%d-1" % ann, -32001),
                    "old key after a new sign-in": (old_key, -32001)}
        for label, (key, code) in refusals.items():
            for method, params in calls:
                with self.subTest(key=label, method=method):
                    element = self.backend.call(method, params, key)
                    self.assertEqual(element.get("error", {}).get("code"), code)
                    self.assertNotIn("result", element)
        # Another player's key acts for that player only: ann's data is untouched.
        for method, params in calls:
            self.backend.call(method, params, ben_key)
        store = self.backend.get("/_control/store")
        self.assertEqual(store["balances"][str(ann)], before[0]["balances"][str(ann)])
        self.assertNotIn("0", store["balances"])
        self.assertEqual(set(self.backend.get("/_control/progress")["levels"]), {str(ben)})
        self.assertEqual(self.backend.waiting(ann), before[1][str(ann)])
        self.assertNotIn("0", self.backend.get("/_control/messages"))
        # Ann's own key still reads her data.
        self.assertEqual(self.backend.call("AppVirtualCurrencyApi.getBalance", [], ann_key)["result"],
                         {"softCurrency": 500, "hardCurrency": 20})

    def test_calls_that_need_no_session_still_answer(self):
        for method, params in [("ClientVersionCheck.checkVersion", ["", "2.0"]),
                               ("StaticFileManagerApi.getFiles", [False]),
                               ("AppProductApi.getAllProductPackages", []),
                               ("AppFacebookEventTracking.trackNotificationSent2", [0, 0, 0, [], "t"])]:
            with self.subTest(method=method):
                self.assertIn("result", self.backend.call(method, params))
        self.assertEqual(self.backend.get("/_control/messages"), {})


class Messages(BackendTest):
    def setUp(self):
        super().setUp()
        self.ann, self.ann_key = self.backend.sign_up("ann")
        self.ben, self.ben_key = self.backend.sign_up("ben")
        self.cid, self.cid_key = self.backend.sign_up("cid")
        self.backend.post("/_control/friends", {"user": self.ann, "friend": self.ben})

    def send(self, to, text, key=None):
        return self.backend.call("AppVorndomApi.sendMessage", [to, "t", text, "t"], key or self.ann_key)

    def test_send_message_carries_a_handed_text_from_the_sender_to_each_friend_once(self):
        text = self.backend.data_text(self.ann_key, "requestCollaboration", "2")
        for sent in range(2):  # a retry deposits nothing twice
            self.assertIn("result", self.send(self.ben, text))
        waiting = self.backend.waiting(self.ben)
        self.assertEqual([(m["fromUserId"], m["type"], m["data"]) for m in waiting],
                         [(self.ann, "requestCollaboration", "2")])

    def test_send_message_rules(self):
        handed = self.backend.data_text(self.ann_key)
        bens = self.backend.data_text(self.ben_key)
        rows = [
            ("to herself", self.ann, handed),
            ("to a player who is no friend", self.cid, handed),
            ("to no player", 999999, handed),
            ("a text never handed out", self.ben, '{"type":"giveLife","data":null,"serial":9999}'),
            ("a text handed to another", self.ben, bens),
            ("a handed text altered", self.ben, handed.replace("giveLife", "a2u_timelock")),
            ("a plain text", self.ben, "not json"),
        ]
        for label, to, text in rows:
            with self.subTest(label):
                self.assertIn("error", self.send(to, text))
        self.assertEqual(self.backend.get("/_control/messages"), {})

    def test_one_text_goes_to_at_most_fifty_friends(self):
        friends = [self.backend.sign_up("f%d" % index)[0] for index in range(51)]
        for friend in friends:
            self.backend.post("/_control/friends", {"user": self.ann, "friend": friend})
        text = self.backend.data_text(self.ann_key)
        answers = [self.send(friend, text) for friend in friends]
        self.assertTrue(all("result" in a for a in answers[:50]))
        self.assertIn("error", answers[50])
        self.assertEqual(sum(len(v) for v in self.backend.get("/_control/messages").values()), 50)

    def test_no_caller_sends_as_the_game_itself(self):
        text = self.backend.data_text(self.ann_key, "a2u_timelock", "1")
        self.assertIn("error", self.backend.call("AppVorndomApi.sendMessage", [self.ann, "t", text, "a2u_timelock"]))
        self.send(self.ben, text)
        self.assertTrue(all(m["fromUserId"] == self.ann for m in self.backend.waiting(self.ben)))
        self.assertEqual(self.backend.waiting(self.ann), [])


class Bridge(BackendTest):
    def setUp(self):
        super().setUp()
        self.users = {}
        for facebook_id, friends in (("100", ["200", "400"]), ("200", ["100"]), ("300", [])):
            profile = {"token": "token-of-" + facebook_id, "user": {"id": facebook_id, "name": facebook_id},
                       "friends": [{"uid": f, "is_app_user": True} for f in friends]}
            self.backend.post("/_control/profile", profile)
            result = self.backend.call("AppFacebookApi.connectUsingFacebook2",
                                       [facebook_id + "@example.com", "pw", "token-of-" + facebook_id])["result"]
            self.users[facebook_id] = (result["coreUserId"], result["sessionKey"])

    def bridge(self, sender, to, text):
        return self.backend.post("/_social/requests", {"token": "token-of-" + sender, "to": to, "data": text})

    def test_the_bridge_carries_only_texts_handed_to_the_sender_once(self):
        ann_key = self.users["100"][1]
        ben = self.users["200"][0]
        text = self.backend.data_text(ann_key, "giveLife")
        for posted in range(2):
            status, answer = self.bridge("100", ["200"], text)
            self.assertEqual((status, answer["delivered"]), (200, [ben]))
        rows = [
            ("never handed out", '{"type":"giveLife","data":null,"serial":9999}'),
            ("handed to another", self.backend.data_text(self.users["200"][1])),
            ("altered", text.replace("null", '"1"')),
        ]
        for label, forged in rows:
            with self.subTest(label):
                self.assertEqual(self.bridge("100", ["200"], forged)[0], 403)
        self.assertEqual(len(self.backend.waiting(ben)), 1)

    def test_the_bridge_and_send_message_share_a_texts_addressees(self):
        ann_key = self.users["100"][1]
        ben = self.users["200"][0]
        text = self.backend.data_text(ann_key, "giveLife")
        self.bridge("100", ["200"], text)
        self.assertIn("result", self.backend.call("AppVorndomApi.sendMessage", [ben, "t", text, "t"], ann_key))
        self.assertEqual(len(self.backend.waiting(ben)), 1)


class Faults(BackendTest):
    def test_a_release_ends_the_delays_already_taken_and_no_later_one(self):
        self.assertEqual(self.backend.post("/_control/fault", {"fault": "delay", "seconds": 600})[0], 200)
        answered = []
        batch = threading.Thread(target=lambda: answered.append(self.backend.call("AppVorndomApi.unknown", [])))
        batch.start()
        while not self.backend.get("/_control/log"):
            time.sleep(0.01)
        self.assertEqual(self.backend.post("/_control/release", b"")[0], 200)
        batch.join(PATIENCE_SECONDS)
        self.assertEqual(len(answered), 1)
        # A later delay waits its whole time again, one without seconds for ever: the call's own
        # timeout cuts it short.
        for fault in ({"fault": "delay", "seconds": 600}, {"fault": "delay"}):
            self.assertEqual(self.backend.post("/_control/fault", fault)[0], 200)
            path = "http://127.0.0.1:%d/rpc" % self.backend.port
            request = urllib.request.Request(path, data=b"[]", method="POST")
            with self.assertRaises(OSError):
                urllib.request.urlopen(request, timeout=1)

    def test_a_delay_without_seconds_ends_at_the_release(self):
        self.assertEqual(self.backend.post("/_control/fault", {"fault": "delay"})[0], 200)
        answered = []
        batch = threading.Thread(target=lambda: answered.append(self.backend.call("AppVorndomApi.unknown", [])))
        batch.start()
        while not self.backend.get("/_control/log"):
            time.sleep(0.01)
        self.assertEqual(answered, [])
        self.assertEqual(self.backend.post("/_control/release", b"")[0], 200)
        batch.join(PATIENCE_SECONDS)
        self.assertEqual(len(answered), 1)


if __name__ == "__main__":
    unittest.main()

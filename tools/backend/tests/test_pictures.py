#!/usr/bin/env python3
"""The loopback backend's pictures: an account given one names it in its social user, and the
backend serves it at that address, as the network serves its users' pictures."""

import unittest
import urllib.error
import urllib.request

from test_sessions_and_messages import PATIENCE_SECONDS, BackendTest


class Pictures(BackendTest):
    def setUp(self):
        super().setUp()
        self.ann, self.ann_key = self.backend.sign_up("ann")
        self.ben, _ = self.backend.sign_up("ben")
        self.backend.post("/_control/friends", {"user": self.ann, "friend": self.ben})

    def picture(self, user, colour):
        status, answer = self.backend.post("/_control/picture", {"user": user, "colour": colour})
        self.assertEqual(status, 200, answer)
        return answer["url"]

    def fetch(self, url):
        """(HTTP status, content type, body)."""
        try:
            with urllib.request.urlopen(url, timeout=PATIENCE_SECONDS) as response:
                return response.status, response.headers.get("Content-Type"), response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers.get("Content-Type"), error.read()

    def friends_pictures(self):
        friends = self.backend.call("AppSocialUserApi.getAppFriends", [], self.ann_key)["result"]
        return [(friend["pic"], friend["pic100"]) for friend in friends]

    def test_a_friend_given_a_picture_names_it_and_the_backend_serves_it_once_asked(self):
        self.assertEqual(self.friends_pictures(), [("", "")])
        url = self.picture(self.ben, [200, 30, 160])
        self.assertTrue(url.startswith("http://127.0.0.1:%d/" % self.backend.port), url)
        self.assertEqual(self.friends_pictures(), [(url, url)])
        status, content_type, body = self.fetch(url)
        self.assertEqual((status, content_type), (200, "image/jpeg"))
        # A baseline JPEG of the picture's size: start and end of image, frame header 96 x 96.
        self.assertEqual((body[:2], body[-2:]), (b"\xff\xd8", b"\xff\xd9"))
        frame = body.index(b"\xff\xc0")
        self.assertEqual((body[frame + 5:frame + 7], body[frame + 7:frame + 9]), (b"\x00\x60", b"\x00\x60"))
        self.assertEqual(self.backend.get("/_control/gets"), [url.split(str(self.backend.port), 1)[1]])

    def test_a_new_colour_is_a_new_address_and_the_old_one_is_gone(self):
        old = self.picture(self.ben, [200, 30, 160])
        new = self.picture(self.ben, [30, 200, 60])
        self.assertNotEqual(old, new)
        self.assertEqual(self.friends_pictures(), [(new, new)])
        self.assertEqual(self.fetch(old)[0], 404)
        self.assertEqual(self.fetch(new)[0], 200)

    def test_a_fault_queued_for_a_pictures_path_meets_its_download(self):
        url = self.picture(self.ben, [20, 90, 230])
        path = url.split(str(self.backend.port), 1)[1]
        self.assertEqual(self.backend.post("/_control/fault", {"fault": "html500", "method": path})[0], 200)
        self.assertEqual(self.fetch(url)[0], 500)
        self.assertEqual(self.fetch(url)[0], 200)

    def test_a_picture_needs_an_account_and_a_colour_of_three_bytes(self):
        for body in ({"user": self.ben}, {"user": self.ben, "colour": [1, 2]},
                     {"user": self.ben, "colour": [1, 2, 256]}, {"user": "ben", "colour": [1, 2, 3]}):
            with self.subTest(body=body):
                self.assertEqual(self.backend.post("/_control/picture", body)[0], 400)
        self.assertEqual(self.friends_pictures(), [("", "")])


if __name__ == "__main__":
    unittest.main()

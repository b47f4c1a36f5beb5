#pragma once
// The friend whose progress the player passed, for the map's playback; nothing in the game
// fills it, so the playback finds none.

class FriendPassedInfo
{
};

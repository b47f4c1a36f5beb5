#pragma once
// The friend whose progress the player passed, for the map's playback; nothing fills it yet,
// so the playback finds none.

class FriendPassedInfo
{
};

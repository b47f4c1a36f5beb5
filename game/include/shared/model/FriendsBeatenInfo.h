#pragma once
// The friends whose score on a level the player beat, for the map's playback; nothing in the
// game fills it, so the playback finds none.

class FriendsBeatenInfo
{
};

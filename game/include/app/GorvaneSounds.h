/*
 * Gives code compile-time ids to name sounds by, each but the empty one built from a text spelled
 * exactly like its constant. Nothing here loads or plays a sound: a caller passes a constant on,
 * and the text ties it to its table entry. Music and effects share one type, so the compiler does
 * not notice an effect used where music is wanted. A new sound needs a table entry and a constant
 * with the same text.
 */
#pragma once
// The ids of the game's sounds and music, as the sound tables res/sound/sounds.xml and
// res/sound/music.xml name them.

#include "core/strings/CStringId.h"

// Has no instance data, so no object of it is needed. Static constexpr members are implicitly
// inline since C++17, so many source files can include them without a separate definition.
class GorvaneSounds
{
public:
    // Keeps the music that plays.
    static constexpr CStringId NO_SOUND{};

    // Music.
    static constexpr CStringId Map{"Map"};
    static constexpr CStringId InGame{"InGame"};
    static constexpr CStringId Boss_InGame{"Boss_InGame"};
    static constexpr CStringId LevelFail{"LevelFail"};
    // Belongs to the music, unlike Level_Complete, which is among the effects.
    static constexpr CStringId LevelWon{"LevelWon"};
    static constexpr CStringId HeroMode{"HeroMode"};

    // Effects.
    static constexpr CStringId Button_Clicked{"Button_Clicked"};
    static constexpr CStringId Swap_Tuberky{"Swap_Tuberky"};
    static constexpr CStringId Match4{"Match4"};
    static constexpr CStringId Match5{"Match5"};
    static constexpr CStringId MatchTL{"MatchTL"};
    static constexpr CStringId Plus_One{"Plus_One"};
    static constexpr CStringId Star_Achieved{"Star_Achieved"};
    // The eight chain ids are separate constants and not an array, so code that picks one by
    // number needs its own mapping and must keep the number within 1 to 8. Number 3 goes with
    // Match_Chain_03; there is no ninth.
    static constexpr CStringId Match_Chain_01{"Match_Chain_01"};
    static constexpr CStringId Match_Chain_02{"Match_Chain_02"};
    static constexpr CStringId Match_Chain_03{"Match_Chain_03"};
    static constexpr CStringId Match_Chain_04{"Match_Chain_04"};
    static constexpr CStringId Match_Chain_05{"Match_Chain_05"};
    static constexpr CStringId Match_Chain_06{"Match_Chain_06"};
    static constexpr CStringId Match_Chain_07{"Match_Chain_07"};
    static constexpr CStringId Match_Chain_08{"Match_Chain_08"};
    // Six kinds have three happy variants each, 18 ids in all. Suffixes start at 01, so an index
    // of 0 to 2 is one lower than its suffix: 0 goes with 01 and 2 with 03.
    static constexpr CStringId Tuberky_Apple_Happy_01{"Tuberky_Apple_Happy_01"};
    static constexpr CStringId Tuberky_Apple_Happy_02{"Tuberky_Apple_Happy_02"};
    static constexpr CStringId Tuberky_Apple_Happy_03{"Tuberky_Apple_Happy_03"};
    static constexpr CStringId Tuberky_Carrot_Happy_01{"Tuberky_Carrot_Happy_01"};
    static constexpr CStringId Tuberky_Carrot_Happy_02{"Tuberky_Carrot_Happy_02"};
    static constexpr CStringId Tuberky_Carrot_Happy_03{"Tuberky_Carrot_Happy_03"};
    static constexpr CStringId Tuberky_Onion_Happy_01{"Tuberky_Onion_Happy_01"};
    static constexpr CStringId Tuberky_Onion_Happy_02{"Tuberky_Onion_Happy_02"};
    static constexpr CStringId Tuberky_Onion_Happy_03{"Tuberky_Onion_Happy_03"};
    // Stawberry is the spelling the id is built from; changing the text here alone gives a
    // different id, so the table entry has to change with it.
    static constexpr CStringId Tuberky_Stawberry_Happy_01{"Tuberky_Stawberry_Happy_01"};
    static constexpr CStringId Tuberky_Stawberry_Happy_02{"Tuberky_Stawberry_Happy_02"};
    static constexpr CStringId Tuberky_Stawberry_Happy_03{"Tuberky_Stawberry_Happy_03"};
    static constexpr CStringId Tuberky_Sun_Happy_01{"Tuberky_Sun_Happy_01"};
    static constexpr CStringId Tuberky_Sun_Happy_02{"Tuberky_Sun_Happy_02"};
    static constexpr CStringId Tuberky_Sun_Happy_03{"Tuberky_Sun_Happy_03"};
    static constexpr CStringId Tuberky_Rain_Happy_01{"Tuberky_Rain_Happy_01"};
    static constexpr CStringId Tuberky_Rain_Happy_02{"Tuberky_Rain_Happy_02"};
    static constexpr CStringId Tuberky_Rain_Happy_03{"Tuberky_Rain_Happy_03"};
    // Grumpy ids exist for Apple, Carrot and Transform only, so a kind with happy sounds need not
    // have a grumpy one.
    static constexpr CStringId Tuberky_Apple_Grumpy{"Tuberky_Apple_Grumpy"};
    static constexpr CStringId Tuberky_Carrot_Grumpy{"Tuberky_Carrot_Grumpy"};
    static constexpr CStringId Tuberky_Transform_Grumpy{"Tuberky_Transform_Grumpy"};
    static constexpr CStringId Alligator_Crack_01{"Alligator_Crack_01"};
    static constexpr CStringId Alligator_Crack_02{"Alligator_Crack_02"};
    static constexpr CStringId Alligator_Crack_03{"Alligator_Crack_03"};
    static constexpr CStringId Egg_Crack_Chick{"Egg_Crack_Chick"};
    static constexpr CStringId Egg_Hatch_Chick{"Egg_Hatch_Chick"};
    // An effect with its own id, apart from the HeroMode music.
    static constexpr CStringId HeroModeTitle{"HeroModeTitle"};
    static constexpr CStringId Heroes_Cart_Sequence{"Heroes_Cart_Sequence"};
    static constexpr CStringId Hunter_Booster{"Hunter_Booster"};
    static constexpr CStringId Level_Complete{"Level_Complete"};
    static constexpr CStringId Shovel{"Shovel"};
    static constexpr CStringId Skulver_Racoon_Defeated{"Skulver_Racoon_Defeated"};
    static constexpr CStringId Skulver_Racoon_Win_01{"Skulver_Racoon_Win_01"};
    static constexpr CStringId Skulver_Racoon_Win_02{"Skulver_Racoon_Win_02"};
    static constexpr CStringId Skulver_Racoon_Win_03{"Skulver_Racoon_Win_03"};
    // Carries a number but has no second variant to choose from.
    static constexpr CStringId TootChick_Delight_01{"TootChick_Delight_01"};
    static constexpr CStringId Toot_Explode_01{"Toot_Explode_01"};
    static constexpr CStringId Toot_Explode_02{"Toot_Explode_02"};
    static constexpr CStringId Toot_Explode_03{"Toot_Explode_03"};
    static constexpr CStringId Toot_Rush_In_01{"Toot_Rush_In_01"};
    static constexpr CStringId Toot_Rush_In_02{"Toot_Rush_In_02"};
    static constexpr CStringId Toot_Rush_In_03{"Toot_Rush_In_03"};
    static constexpr CStringId Tractor_Pass{"Tractor_Pass"};
    static constexpr CStringId Whirlwind{"Whirlwind"};
    // The whole text makes the id, so the beginning shared with Whirlwind does not link the two.
    static constexpr CStringId Whirlwind_Tuberkins{"Whirlwind_Tuberkins"};
};

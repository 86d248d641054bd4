/*
 * Defines enums shared across the game and, for each, a table pairing its values with their names
 * as text. The tables specialise an engine template, so generic code can look up names by enum
 * type, as the resource stock does when it reads JSON. A new enumerator needs a row in its table
 * and a larger array size to be found that way.
 */
#pragma once

#include <array>
#include <span>
#include <utility>

#include "engine/content/EnumNames.h"

namespace game {

// GameManager holds the current state; SceneLoader advances the level index on LevelCompleted and
// loads a level on LevelIdle.
enum class LevelState { LevelIdle = 0, LevelStarted = 1, LevelCompleted = 2, LevelFailed = 3 };

// Which runner a box counts for; Emeny boxes belong to neither.
enum class PlayerSide { Player = 0, SecondPlayer = 1, Emeny = 2 };

// The names in the table below are also the keys of the stored stock: renaming one there makes
// older saves unreadable.
enum class GameResouces { None = 0, Magnet = 1, Shakes = 2 };

enum class RewardType { SkipLevel = 0, Resources = 1, Time = 2, NewStyle = 3 };

}  // namespace game

namespace engine {

template <>
struct EnumNames<game::LevelState> {
    static std::span<const std::pair<game::LevelState, const char*>> Values() {
        // Static storage keeps the array alive after the return, since the span only points into
        // it.
        static constexpr std::array<std::pair<game::LevelState, const char*>, 4> values{{
            {game::LevelState::LevelIdle, "LevelIdle"},
            {game::LevelState::LevelStarted, "LevelStarted"},
            {game::LevelState::LevelCompleted, "LevelCompleted"},
            {game::LevelState::LevelFailed, "LevelFailed"},
        }};
        return values;
    }
};

template <>
struct EnumNames<game::PlayerSide> {
    static std::span<const std::pair<game::PlayerSide, const char*>> Values() {
        static constexpr std::array<std::pair<game::PlayerSide, const char*>, 3> values{{
            {game::PlayerSide::Player, "Player"},
            {game::PlayerSide::SecondPlayer, "SecondPlayer"},
            {game::PlayerSide::Emeny, "Emeny"},
        }};
        return values;
    }
};

template <>
struct EnumNames<game::GameResouces> {
    static std::span<const std::pair<game::GameResouces, const char*>> Values() {
        static constexpr std::array<std::pair<game::GameResouces, const char*>, 3> values{{
            {game::GameResouces::None, "None"},
            {game::GameResouces::Magnet, "Magnet"},
            {game::GameResouces::Shakes, "Shakes"},
        }};
        return values;
    }
};

template <>
struct EnumNames<game::RewardType> {
    static std::span<const std::pair<game::RewardType, const char*>> Values() {
        static constexpr std::array<std::pair<game::RewardType, const char*>, 4> values{{
            {game::RewardType::SkipLevel, "SkipLevel"},
            {game::RewardType::Resources, "Resources"},
            {game::RewardType::Time, "Time"},
            {game::RewardType::NewStyle, "NewStyle"},
        }};
        return values;
    }
};

}  // namespace engine

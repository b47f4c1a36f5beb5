/*
 * Compares the shell's event map with a reference list kept as a tab-separated text file in the
 * test data. Each row of the map must appear there under its number with the same type name, and
 * the numbers must rise. Reference rows that the map lacks are no failure: they are printed as a
 * list. A second test compares the type constants by address.
 */
#include "shell/ShellEventMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace
{
struct SFullRow
{
    // Checked against the map's rows; the action below is only printed for rows that are missing.
    std::string typeName;
    std::string action;
};

// The whole map the shell will have, by registration number.
std::map<int, SFullRow> ReadFullMap()
{
    // A file that cannot be opened gives an empty map, which the size check in the test then
    // reports.
    std::map<int, SFullRow> rows;
    std::ifstream file((std::string(GRELL_TEST_DATA_DIR) + "/shell/event_map.txt"));
    std::string line;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string number;
        SFullRow row;
        std::getline(fields, number, '\t');
        std::getline(fields, row.typeName, '\t');
        // Without a delimiter this takes the rest of the line, so an action may itself contain
        // tabs.
        std::getline(fields, row.action);
        // A number given twice overwrites its earlier row and shows up as a smaller size; text
        // that is no number makes stoi throw.
        rows[std::stoi(number)] = row;
    }
    return rows;
}
} // namespace

// Rows of one type run in number order because the context adds them in table order.
TEST(ShellEventMap, RowsAreInAscendingNumberAndMatchTheFullMap)
{
    // 138 rows from 1 to 139 without 107 means that every other number in the range is there.
    const std::map<int, SFullRow> full = ReadFullMap();
    // Number 107, a lesson's start told to the screens, went: no screen listens for it.
    ASSERT_EQ(full.size(), 138u);
    ASSERT_EQ(full.count(107), 0u);
    ASSERT_EQ(full.begin()->first, 1);
    ASSERT_EQ(full.rbegin()->first, 139);

    const SShellEventMapRow* rows = ShellEventMap::GetRows();
    std::map<int, const SShellEventMapRow*> present;
    for (int i = 0; i < ShellEventMap::GetRowCount(); ++i)
    {
        SCOPED_TRACE(rows[i].number);
        if (i > 0)
        {
            // Strictly less, so a repeated number fails as well as a wrong order.
            EXPECT_LT(rows[i - 1].number, rows[i].number);
        }
        const std::map<int, SFullRow>::const_iterator expected = full.find(rows[i].number);
        // An ASSERT because the iterator is dereferenced next.
        ASSERT_NE(expected, full.end());
        EXPECT_EQ(expected->second.typeName, rows[i].typeName);
        EXPECT_NE(rows[i].action, nullptr);
        present[rows[i].number] = &rows[i];
    }

    std::ostringstream missing;
    int missingCount = 0;
    for (const std::pair<const int, SFullRow>& row : full)
    {
        if (present.count(row.first) == 0)
        {
            missing << "  " << row.first << " " << row.second.typeName << ": " << row.second.action << "\n";
            ++missingCount;
        }
    }
    std::cout << "Shell event map: " << present.size() << " of " << full.size() << " rows; still missing "
              << missingCount << ":\n"
              << missing.str();
}

// Two rows naming one type share one type constant.
TEST(ShellEventMap, RowsOfOneTypeNameShareOneConstant)
{
    const SShellEventMapRow* rows = ShellEventMap::GetRows();
    std::map<std::string, const CStringId*> constants;
    for (int i = 0; i < ShellEventMap::GetRowCount(); ++i)
    {
        const std::map<std::string, const CStringId*>::const_iterator seen = constants.find(rows[i].typeName);
        // The first row of a type name sets the address; later rows of that name must point to the
        // same object, and an equal copy would fail.
        if (seen != constants.end())
        {
            EXPECT_EQ(seen->second, rows[i].type) << rows[i].number;
        }
        constants[rows[i].typeName] = rows[i].type;
    }
}

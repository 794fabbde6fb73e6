// The traffic file and the spawner.
#include "ExampleFixture.h"
#include <algorithm>

#include "support/TestFiles.h"

namespace {

// Writes the JSON both as a fuzz seed under "cars" and as a test file, and returns the path that
// writeTestFile gives back, which loadCarsFile then reads.
std::string carsFile(const std::string& name, const std::string& json) {
    writeFuzzSeed("cars", name, json);
    return writeTestFile("example/" + name + ".json", json);
}

// Counts newlines, so stderr holding exactly one complete message counts as 1.
int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(ExampleTest, ScheduleKeepsCarsFromTheStartTimeAndPatternsWhole) {
    // With startTime 70, the car at 69.99 is dropped while those at 70 and 71 stay, so two remain
    // and the first has x 2; the pattern car at time 0 survives, so only the schedule is filtered
    // by time.
    game->startTime = 70.0f;
    game->loadCarsFile(carsFile("filter", R"({
        "cars": [{"x": 1, "speed": 5, "time": 69.99}, {"x": 2, "speed": 5, "time": 70},
                 {"x": 3, "speed": 5, "time": 71}],
        "patterns": [[{"x": 4, "speed": 5, "time": 0}], []]})"));
    ASSERT_EQ(game->mCarsList.size(), 2u);
    EXPECT_EQ(game->mCarsList[0].x, 2.0f);
    ASSERT_EQ(game->mCarsPatterns.size(), 2u);
    EXPECT_EQ(game->mCarsPatterns[0][0].time, 0.0f);
    EXPECT_TRUE(game->mCarsPatterns[1].empty());

    // A file without a key leaves that list as it was.
    game->loadCarsFile(carsFile("patternsOnly", R"({"patterns": [[]]})"));
    EXPECT_EQ(game->mCarsList.size(), 2u);
    EXPECT_EQ(game->mCarsPatterns.size(), 1u);
    game->loadCarsFile(carsFile("carsOnly", R"({"cars": []})"));
    EXPECT_TRUE(game->mCarsList.empty());
    EXPECT_EQ(game->mCarsPatterns.size(), 1u);
}

// Starting from one good car and one good pattern, each bad file below must print a single stderr
// line and change neither list.
TEST_F(ExampleTest, UnusableFilesLeaveBothListsAndBadCarsAreSkipped) {
    game->loadCarsFile(carsFile("good", R"({"cars": [{"x": 1, "speed": 5, "time": 1}],
        "patterns": [[{"x": 1, "speed": 5, "time": 1}]]})"));
    // The last case has a valid "cars" but "patterns" is an object, so a file is rejected whole
    // rather than loaded key by key.
    for (const char* bad : {"{", "[1, 2]", R"({"cars": 3})", R"({"patterns": [3]})",
                            R"({"cars": [], "patterns": {"a": []}})"}) {
        testing::internal::CaptureStderr();
        game->loadCarsFile(carsFile("bad", bad));
        EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1) << bad;
        EXPECT_EQ(game->mCarsList.size(), 1u) << bad;
        EXPECT_EQ(game->mCarsPatterns.size(), 1u) << bad;
    }
    testing::internal::CaptureStderr();
    // An unreadable path is reported the same way and also keeps the loaded cars.
    game->loadCarsFile("/nonexistent/cars.json");
    EXPECT_EQ(lines(testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(game->mCarsList.size(), 1u);

    // Each skipped car is named by its own place in its list, whatever was
    // kept before it.
    std::string skips = carsFile("skips", R"({"cars": [{"x": 8, "speed": 5, "time": 1},
        {"x": 1, "speed": 5}, {"x": "1", "speed": 5, "time": 1}, {"x": 1, "speed": 0, "time": 1},
        {"x": 1, "speed": -2, "time": 1}, {"x": 1, "speed": 1e300, "time": 1},
        {"x": 9, "speed": 5, "time": 1}],
        "patterns": [[], [{"x": 1, "speed": 5, "time": 0}, {"x": 1, "time": 0}]]})");
    testing::internal::CaptureStderr();
    game->loadCarsFile(skips);
    // Expected stderr lists the indices 1 to 5 of "cars", counted from 0, which puts the kept x 8
    // at 0 and x 9 at 6. Index 1 lacks "time", 2 has a string x, 3 and 4 have speeds of 0 and -2,
    // and 5 has a speed of 1e300, which is reported as lacking a number.
    const std::string lacks = " skipped: lacks a number \"x\", \"speed\" or \"time\"\n";
    const std::string slow = " skipped: has a speed that is not above 0\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              skips + ": schedule car 1" + lacks + skips + ": schedule car 2" + lacks + skips +
                  ": schedule car 3" + slow + skips + ": schedule car 4" + slow + skips +
                  ": schedule car 5" + lacks + skips + ": pattern 1 car 1" + lacks);
    ASSERT_EQ(game->mCarsList.size(), 2u);
    EXPECT_EQ(game->mCarsList[0].x, 8.0f);
    EXPECT_EQ(game->mCarsList[1].x, 9.0f);
    ASSERT_EQ(game->mCarsPatterns.size(), 2u);
    EXPECT_EQ(game->mCarsPatterns[1].size(), 1u);
}

TEST_F(ExampleTest, CarsComeAfterTheirTimeAndWaitForAFreeSlot) {
    startRun();
    // Keeping the truck at x -9 with this timer means no collision can remove the car before it is
    // checked.
    game->mLifeTimer = 2.0f; // full-speed time, no collision: the truck is off the road
    game->mTruckSprite.x() = -9.0f;
    game->mCarsList = {{5.0f, 10.0f, game->temps}};
    frame(0.1f);
    // The car's time equals the current time, so the first frame does not spawn it yet.
    EXPECT_FALSE(game->cars[0].alive); // due exactly now: not yet
    frame(0.1f);
    EXPECT_TRUE(game->cars[0].alive);
    EXPECT_EQ(game->cars[0].model.x(), 5.0f);
    // The car is spawned at y 16.5 and has already moved one frame's travel, speed 10 times 0.1,
    // which gives 15.5.
    EXPECT_NEAR(game->cars[0].model.y(), 16.5f - 1.0f, 1e-5f);

    // Filling every slot makes the queued cars wait.
    for (int i = 0; i < Example::carSlots; ++i)
        placeCar(i, 11.0f, 10.0f);
    game->mCarsList = {{3.0f, 10.0f, 0.0f}, {4.0f, 10.0f, 0.0f}};
    frame(0.1f);
    // Both cars are still queued.
    EXPECT_EQ(game->mCarsList.size(), 2u);
    // Freeing slot 7 lets only the first queued car in, the one with x 3, and it takes that slot.
    game->cars[7].alive = false;
    frame(0.1f);
    EXPECT_EQ(game->mCarsList.size(), 1u);
    EXPECT_EQ(game->cars[7].model.x(), 3.0f);
}

TEST_F(ExampleTest, NoPatternsMeansNoRandomTraffic) {
    // Both an empty pattern list and three empty patterns must leave every car slot empty after 20
    // frames of 0.1.
    for (auto patterns : {std::vector<std::vector<Example::CarAttributes>>{},
                          std::vector<std::vector<Example::CarAttributes>>(3)}) {
        game->mCarsPatterns = patterns;
        game->mCarsList.clear();
        for (int i = 0; i < 20; ++i)
            frame(0.1f);
        for (const Example::Car& car : game->cars)
            EXPECT_FALSE(car.alive);
    }
}

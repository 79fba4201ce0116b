// Bounds-checking lists, FormatString and the undo-size estimates.

#include "shared/containers/LIST_CLASS.h"
#include "shared/containers/VECTOR_CLASS.h"
#include "shared/containers/format_string.h"
#include "shared/containers/undo_estimate.h"
#include "tests/support/report_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so reports and close requests left by one test do
// not count in the next. Members are destroyed in reverse order: report goes before folder.
class ContainerTest : public ::testing::Test {
 protected:
  TempFolder folder;
  ReportCapture report;
};

TEST_F(ContainerTest, GoodIndexWritesNothing) {
  VECTOR_CLASS<int> v{10, 20, 30};
  EXPECT_EQ(v.at(2), 30);
  EXPECT_TRUE(report.Lines().empty());
  EXPECT_TRUE(report.closes().empty());
}

TEST_F(ContainerTest, BadVectorIndexReportsClosesAndAnswersElementZero) {
  VECTOR_CLASS<int> v{10, 20, 30};
  // Index 3 equals the size and is the first bad one. A vector with elements answers a bad index
  // with element zero, whether the index is too high or negative.
  EXPECT_EQ(v.at(3), 10);
  EXPECT_EQ(v.at(-1), 10);
  EXPECT_EQ(report.Lines(), (std::vector<std::string>{"err V[3] ( 3 , 4 )", "err V[-1] ( 3 , 4 )"}));
  EXPECT_EQ(report.closes(), (std::vector<CloseStyle>{CloseStyle::ProgramDefault, CloseStyle::ProgramDefault}));

  // The close style is the second template argument; the vector above leaves it out and gets
  // ProgramDefault. The two earlier closes are still recorded, hence back().
  VECTOR_CLASS<int, CloseStyle::PostClose> sound{1};
  sound.at(5);
  EXPECT_EQ(report.closes().back(), CloseStyle::PostClose);
}

TEST_F(ContainerTest, EmptyVectorAnswersAFreshDefaultElement) {
  VECTOR_CLASS<std::string> v;
  std::string& a = v.at(0);
  EXPECT_EQ(a, "");
  a = "scribbled";
  EXPECT_EQ(v.at(4), "");  // not what the previous caller wrote there
  EXPECT_TRUE(v.empty());
  // Index 0 is out of range too while the vector is empty, so both calls report.
  EXPECT_EQ(report.Lines().size(), 2u);
}

TEST_F(ContainerTest, BadListIndexAnswersTheSameDefaultElement) {
  LIST_CLASS<double> l{1.0, 2.0};
  EXPECT_EQ(l.at(1), 2.0);
  double& d1 = l.at(5);
  double& d2 = l.at(5);
  // Addresses are compared, not values: unlike a vector, a list that has elements still answers
  // with a separate default element, not its first.
  EXPECT_EQ(&d1, &d2);
  EXPECT_EQ(report.Lines().front(), "err L[5] ( 2 , 8 )");
  EXPECT_EQ(report.closes().size(), 2u);
}

TEST_F(ContainerTest, FillEraseAndRelease) {
  VECTOR_CLASS<int> empty;
  empty.Fill(3);
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(report.Lines().empty());

  VECTOR_CLASS<int> v{1, 2, 3};
  VECTOR_CLASS<int> other{9};
  EXPECT_EQ(v.EraseAt(3), 0);
  EXPECT_EQ(v.EraseAt(-1), 0);
  // EraseElement goes by address. A pointer into another vector erases nothing in either one and
  // answers 0.
  EXPECT_EQ(v.EraseElement(&other[0]), 0);
  EXPECT_EQ(v.size(), 3u);
  EXPECT_EQ(other.size(), 1u);
  EXPECT_EQ(v.EraseElement(&v[1]), 1);
  EXPECT_EQ(v, (VECTOR_CLASS<int>{1, 3}));
  EXPECT_EQ(v.EraseAt(0), 1);
  // Fill overwrites the elements present and keeps the size: {3} becomes {7}, and the empty vector
  // above stayed empty.
  v.Fill(7);
  EXPECT_EQ(v, (VECTOR_CLASS<int>{7}));
  v.ReleaseAll();
  // Capacity 0 shows that the storage is given back as well; clearing alone would empty the vector
  // but could keep its memory.
  EXPECT_EQ(v.capacity(), 0u);
}

// Counts constructions so that list assignment can be checked step by step.
struct Tracked {
  static int constructed;
  int value = -1;
  // Both constructors count but assignment does not, which lets a test tell new elements from
  // overwritten ones. A value still at -1 was never assigned.
  Tracked() { ++constructed; }
  Tracked(const Tracked& o) : value(o.value) { ++constructed; }
  Tracked& operator=(const Tracked&) = default;
};
int Tracked::constructed = 0;

TEST_F(ContainerTest, ListAssignmentResizesThenAssignsInOrder) {
  VECTOR_CLASS<Tracked> five(5), two(2);
  for (int i = 0; i < 5; ++i) five[i].value = i;
  // Without this reserve, growth to five would move the storage: the two old elements would be
  // copy-constructed and counted, and firstOfTwo would dangle.
  two.reserve(5);
  Tracked* firstOfTwo = &two[0];
  // Reset after the setup, whose own constructions would otherwise be counted.
  Tracked::constructed = 0;
  two = five;
  EXPECT_EQ(Tracked::constructed, 3);  // three new default elements, then assignment
  EXPECT_EQ(&two[0], firstOfTwo);      // the old elements stay in place
  ASSERT_EQ(two.size(), 5u);
  EXPECT_EQ(two[4].value, 4);

  VECTOR_CLASS<Tracked> shortList(2);
  five = shortList;
  EXPECT_EQ(five.size(), 2u);

  LIST_CLASS<int> la{1, 2, 3}, lb{9};
  lb = la;
  EXPECT_EQ(lb, (LIST_CLASS<int>{1, 2, 3}));
}

TEST_F(ContainerTest, EachProgramClosesItsMainWindowItsOwnWay) {
  HWND main = reinterpret_cast<HWND>(0x50);
  std::vector<std::string> calls;
  auto destroy = [&](HWND w) { calls.push_back(w == main ? "destroy main" : "destroy other"); };
  auto post = [&](HWND w) { calls.push_back(w == main ? "post main" : "post other"); };
  auto editor = MakeProgramCloser(ProgramKind::Editor, [&] { return main; }, destroy, post);
  auto game = MakeProgramCloser(ProgramKind::Game, [&] { return main; }, destroy, post);
  editor(CloseStyle::ProgramDefault);
  editor(CloseStyle::PostClose);
  game(CloseStyle::ProgramDefault);
  game(CloseStyle::PostClose);
  // Just one of the four pairs destroys the window: the Editor with ProgramDefault. The Game posts
  // for both styles.
  EXPECT_EQ(calls, (std::vector<std::string>{"destroy main", "post main", "post main", "post main"}));

  // Installed as the program's closer, a bad index of a record list destroys the Editor's window.
  calls.clear();
  SetMainWindowCloser(editor);
  VECTOR_CLASS<int> v;
  v.at(1);
  EXPECT_EQ(calls, std::vector<std::string>{"destroy main"});
  // The closer's callbacks refer to locals of this test, so it must not stay installed after they
  // are gone.
  SetMainWindowCloser(nullptr);
}

TEST_F(ContainerTest, FormatStringCutsAt4195Bytes) {
  std::string longText(5000, 'q');
  std::string out;
  FormatString(out, "%s", longText.c_str());
  EXPECT_EQ(out.size(), 4195u);
  EXPECT_EQ(FormatString(out, "%d-%s", 7, "x"), "7-x");
}

TEST_F(ContainerTest, UndoEstimatesUseFixedWeights) {
  EXPECT_EQ(EstimateUndoSize(300, {1, 1}, {3}), 1512u);
  EXPECT_EQ(EstimateWorldUndoSize(480, {1, 3}), 2144u);
}

}  // namespace

namespace {

TEST(VectorInsert, InsertAtPlacesBeforeTheIndexOrAppends) {
  struct Case {
    int index;
    std::vector<int> expected;
  };
  // Indexes 0 to 2 insert before that element. The size itself, anything beyond it and a negative
  // index all append, so -1 does not mean the front.
  const Case cases[] = {{0, {9, 1, 2, 3}}, {2, {1, 2, 9, 3}}, {3, {1, 2, 3, 9}}, {7, {1, 2, 3, 9}}, {-1, {1, 2, 3, 9}}};
  for (const Case& test : cases) {
    VECTOR_CLASS<int> values{1, 2, 3};
    values.InsertAt(test.index, 9);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), test.expected) << test.index;
  }
  VECTOR_CLASS<int> empty;
  empty.InsertAt(0, 5);
  EXPECT_EQ(empty.count(), 1);
}

TEST(VectorInsert, InsertBeforeNeedsAnElementOfTheVectorAndCopiesAliasedValues) {
  VECTOR_CLASS<std::string> values{"a", "b"};
  std::string outside = "b";
  // Equal text is not enough: the pointer must be to an element of this vector, or nothing is
  // inserted and the answer is 0.
  EXPECT_EQ(values.InsertBefore(&outside, "x"), 0);
  EXPECT_EQ(values.count(), 2);
  EXPECT_EQ(values.InsertBefore(&values[1], "x"), 1);
  EXPECT_EQ(values[1], "x");
  // The value may be an element of the vector itself; the growth must not break the copy.
  values.shrink_to_fit();
  // With no spare capacity the insert has to reallocate while its argument refers to the old
  // storage. {a, x, b} must become {b, a, x, b}.
  values.InsertAt(0, values[2]);
  EXPECT_EQ(values[0], "b");
  EXPECT_EQ(values.count(), 4);
}

}  // namespace

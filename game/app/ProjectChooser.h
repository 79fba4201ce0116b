#pragma once
// What the Game's start without a project offers, apart from its drawing: the last game played,
// the folders of one folder (its parent "..", its sub-folders, those holding a game marked)
// and 終了, one row each, with the row selected and the first folder row in view. The folder
// shown is always a real path: a link among the folders is listed by its own name but entered
// at the folder it resolves to, so ".." never leads back through the link. Host paths.

#include <string>
#include <vector>

class ProjectChooser {
 public:
  enum class RowKind { LastGame, Up, Folder, Quit };
  struct Row {
    RowKind kind = RowKind::Folder;
    std::string name;    // the entry's own name (host bytes)
    std::string path;    // where choosing it leads: a real path
    bool project = false;
    bool link = false;
  };
  enum class Outcome { Open, Play, Quit };

  // At most this many folders are listed from one folder, the first by name; the rest are left
  // out with a word.
  static constexpr std::size_t kFolderLimit = 4096;

  // `lastGame` empty when there is none; `start` the folder listed first.
  ProjectChooser(std::string lastGame, const std::string& start);

  const std::vector<Row>& rows() const { return m_Rows; }
  int selected() const { return m_nSelected; }
  const std::string& folder() const { return m_strFolder; }
  // Why the folder last asked for could not be listed (the folder named, the system's reason);
  // empty when it was.
  const std::string& unreadable() const { return m_strUnreadable; }
  const std::string& unreadableReason() const { return m_strReason; }
  // How many folders of the folder are not listed (past the limit).
  std::size_t leftOut() const { return m_nLeftOut; }
  Outcome outcome() const { return m_Outcome; }
  // The project folder to play once the outcome is Play.
  const std::string& chosen() const { return m_strChosen; }

  // The folder rows (Up and Folder) in list order, by index into rows(); the first folder row
  // in view of a list `visible` rows high.
  int FirstFolderRow() const;
  int FolderRowCount() const;
  int top() const { return m_nTop; }

  void Select(int row);
  void Move(int step);  // clamped to the rows
  // Decides the row: plays the last game or a project folder, enters a folder or "..", quits.
  void Decide(int row);
  void DecideSelected() { Decide(m_nSelected); }
  // Up a level (Escape, Backspace); nothing at the root.
  void Back();
  // Scrolls the folder list by `rows` (positive: down) within a list `visible` rows high.
  void Scroll(int rows, int visible);
  // Moves the list so that the selected row, when a folder row, is in view.
  void KeepSelectedInView(int visible);

 private:
  // Lists `folder` (a real path) into a fresh list; false with the reason when it cannot be read.
  bool List(const std::string& folder, std::vector<Row>& folders, std::size_t& leftOut, std::string& reason) const;
  // Shows `folder`: its rows replace the current ones, the row of `selectName` selected (else the
  // first folder row); when it cannot be read the rows stay and the reason is kept.
  bool Enter(const std::string& folder, const std::string& selectName = "");
  void Rebuild(std::vector<Row> folders);

  std::string m_strLastGame;
  std::string m_strFolder;
  std::vector<Row> m_Rows;
  int m_nSelected = 0;
  int m_nTop = 0;
  std::size_t m_nLeftOut = 0;
  std::string m_strUnreadable;
  std::string m_strReason;
  Outcome m_Outcome = Outcome::Open;
  std::string m_strChosen;
};

/*
 * Runs two modal Qt dialogs and turns their outcome into plain values: a button index, or a folder
 * path. Captions and messages are converted from CP932, while paths pass through QString's UTF-8
 * conversions. The folder dialog swaps in a subclass when new names are allowed, which changes
 * only what happens on accepting.
 */
#include "platform/ui/choice_box.h"

#include "platform/fs/file_system.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/qt_text.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

int ChoiceBox(const std::string& text, const std::string& caption, const std::vector<std::string>& choices) {
  QMessageBox box(QMessageBox::Question, TitleFromCp932(caption), FromCp932(text));
  std::vector<QPushButton*> buttons;
  for (const std::string& choice : choices) buttons.push_back(box.addButton(FromCp932(choice), QMessageBox::AcceptRole));
  if (!buttons.empty()) box.setDefaultButton(buttons.front());
  box.exec();
  // Buttons are matched by pointer, so two choices with the same text still give different
  // indexes.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return -1;
}

namespace {

// Qt's folder dialog refuses a typed name that does not exist; this one takes it when the
// folder can be made there.
class NewFolderDialog : public QFileDialog {
 public:
  NewFolderDialog(const std::string& caption, const QString& folder)
      : QFileDialog(nullptr, TitleFromCp932(caption), folder), m_caption(caption) {}

 protected:
  // An existing path, or no selection, goes through Qt's own checks. A new name is tested by
  // NewFolderRefusal, where an empty string means it may be taken; otherwise returning without
  // accepting keeps the dialog open.
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.isEmpty() || QFileInfo::exists(files.front())) {
      QFileDialog::accept();
      return;
    }
    const std::string refusal = NewFolderRefusal(QDir::cleanPath(QDir(files.front()).absolutePath()).toStdString());
    if (!refusal.empty()) {
      MessageBoxA(nullptr, refusal.c_str(), m_caption.c_str(), MB_OK | MB_ICONWARNING);
      return;
    }
    // Calls QDialog directly, because QFileDialog::accept would reject the name that does not
    // exist.
    QDialog::accept();
  }

 private:
  std::string m_caption;  // CP932, for the box
};

}  // namespace

bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen, bool allowNew) {
  std::unique_ptr<QFileDialog> dialog =
      allowNew ? std::make_unique<NewFolderDialog>(title, QString::fromStdString(initialFolder))
               : std::make_unique<QFileDialog>(nullptr, TitleFromCp932(title), QString::fromStdString(initialFolder));
  // Qt's own dialog: the same in every desktop, in Japanese through Qt's translation.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  // Written only on success, so a cancel leaves the caller's string as it was. A path such as
  // /a/b/../c comes out as /a/c.
  chosen = QDir::cleanPath(QDir(dialog->selectedFiles().front()).absolutePath()).toStdString();
  return true;
}

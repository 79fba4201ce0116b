#include "platform/ui/choice_box.h"

#include "platform/ui/qt_text.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

int ChoiceBox(const std::string& text, const std::string& caption, const std::vector<std::string>& choices) {
  QMessageBox box(QMessageBox::Question, TitleFromCp932(caption), FromCp932(text));
  std::vector<QPushButton*> buttons;
  for (const std::string& choice : choices) buttons.push_back(box.addButton(FromCp932(choice), QMessageBox::AcceptRole));
  if (!buttons.empty()) box.setDefaultButton(buttons.front());
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return -1;
}

bool ChooseFolder(const std::string& title, const std::string& initialFolder, std::string& chosen) {
  QFileDialog dialog(nullptr, TitleFromCp932(title), QString::fromStdString(initialFolder));
  // Qt's own dialog: the same in every desktop, in Japanese through Qt's translation.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosen = QDir::cleanPath(QDir(dialog.selectedFiles().front()).absolutePath()).toStdString();
  return true;
}

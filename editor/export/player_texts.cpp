#include "editor/export/player_texts.h"

#include "platform/text/cp932.h"

std::string LauncherText() {
  return "#!/bin/sh\n"
         "# Starts the game with the libraries and the font that came with it.\n"
         "here=$(dirname \"$(readlink -f \"$0\")\")\n"
         "LD_LIBRARY_PATH=\"$here/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}\"\n"
         "FONTCONFIG_FILE=\"$here/fonts/fonts.conf\"\n"
         "export LD_LIBRARY_PATH FONTCONFIG_FILE\n"
         "exec \"$here/dravenfold-game\" \"$@\"\n";
}

std::string FontConfigText() {
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         "<fontconfig>\n"
         "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
         "  <dir prefix=\"relative\">.</dir>\n"
         "</fontconfig>\n";
}

std::string DesktopEntryText(const std::string& title) {
  // %k is the entry's own path; the command runs play.sh beside it. A launcher that gives no
  // path (gio launch) leaves the current folder.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + title + "\n"
         "Comment=A tactical role-playing game\n"
         "Exec=sh -c \"exec \\\\\"\\\\$(dirname \\\\\"\\\\${1:-./x}\\\\\")/play.sh\\\\\"\" sh %k\n"
         "Terminal=false\n"
         "Categories=Game;StrategyGame;\n";
}

std::string PlayerReadmeText(const std::string& utf8Name, const std::string& utf8Title) {
  // The literals are CP932, as every literal of the program: the text is put together in CP932
  // and written in UTF-8.
  const std::string name = Utf8ToCp932(utf8Name);
  const std::string title = Utf8ToCp932(utf8Title);
  return Cp932ToUtf8(title + "\n"
         "\n"
         "■ 遊び方\n"
         "このフォルダの play.sh を実行してください (端末では ./play.sh)。\n"
         "フォルダはどこに置いてもかまいません (/opt など書き込めない場所でも遊べます)。\n"
         "ゲームに必要なライブラリとフォントはこのフォルダに入っています。\n"
         "\n"
         "■ キー\n"
         "矢印キー: 移動 / Z: 決定 / X: キャンセル・戻る / C: 表示の切り替え /\n"
         "F: システムメニュー (マップ上) / Esc: ウィンドウを閉じる\n"
         "\n"
         "■ セーブデータ\n"
         "セーブデータと設定は ~/.local/share/" + name + "/ に保存されます\n"
         "($XDG_DATA_HOME を設定している場合は $XDG_DATA_HOME/" + name + "/)。\n"
         "このフォルダを消してもセーブデータは残ります。\n"
         "\n"
         "■ アイコン\n"
         + name + ".desktop からも起動できます (icon.png はゲームのアイコンです)。起動しない\n"
         "デスクトップ環境では play.sh を使ってください。\n"
         "\n"
         "--------------------------------------------------------------------\n"
         "\n"
         "How to play\n"
         "Run play.sh in this folder (./play.sh in a terminal). The folder can be anywhere, also\n"
         "in a place you cannot write to, such as /opt. The libraries and the font the game needs\n"
         "are in this folder.\n"
         "\n"
         "Keys\n"
         "Arrow keys: move / Z: decide / X: cancel, go back / C: switch what is shown /\n"
         "F: system menu (on the map) / Escape: close the window\n"
         "\n"
         "Saves\n"
         "Saves and settings are kept in ~/.local/share/" + name + "/ (or $XDG_DATA_HOME/" + name + "/\n"
         "when that is set). Removing this folder keeps them.\n"
         "\n"
         "Icon\n"
         + name + ".desktop starts the game too where the desktop gives it its own place (icon.png\n"
         "is the game's icon); where it does not start, use play.sh.\n");
}

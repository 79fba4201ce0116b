/*
 * Composes the texts that go with an exported game: the launcher script, the font configuration
 * and the bilingual README. Each function returns a string and writes no file itself. The texts
 * depend on one another and on the bundle's layout: the launcher points fontconfig at
 * fonts/fonts.conf, and the README describes the launcher's menu option and the folders beside it.
 * A change to one of these names has to be made in each text that mentions it.
 */
#include "editor/export/player_texts.h"

#include "platform/text/cp932.h"

namespace {

// `text` inside single quotes of a shell script.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
  // quote added and the string opened again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// `text` as a menu entry's string value: backslashes and line breaks escaped.
std::string EntryValue(const std::string& text) {
  std::string value;
  // A line break becomes the two characters \n, which keeps the value on one line of the entry; a
  // real one would start a new line there.
  for (char c : text) value += c == '\\' ? std::string("\\\\") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return value;
}

}  // namespace

std::string LauncherText(const std::string& name, const std::string& title) {
  // The raw string needs the delimiter sh because the script itself contains )" and would end a
  // plain one. `name` is spliced in bare, so it must hold nothing the shell treats specially. The
  // title is escaped for the entry first and quoted for the shell last, since the shell takes its
  // quotes off first. In Exec a folder "/games/100%" is written "/games/100%%". The entry is
  // written beside its final name and then moved, so a failed write leaves an older entry intact.
  // The colon before an inherited LD_LIBRARY_PATH is added only when that is set, as an empty part
  // would mean the current folder.
  return R"sh(#!/bin/sh
# Starts the game with the libraries and the font that came with it. With --add-to-menu it puts
# the game into the desktop's menu instead: an entry that names this folder's real place.
here=$(dirname "$(readlink -f "$0")")
if [ "$1" = --add-to-menu ]; then
  case $here in *'
'*) echo "play.sh: the folder's name holds a line break, which a menu entry cannot name" >&2; exit 1 ;; esac
  apps=${XDG_DATA_HOME:-$HOME/.local/share}/applications
  entry=$apps/dravenfold-)sh" + name + R"sh(.desktop
  # Exec's argument in double quotes (\ " ` $ escaped), then every backslash doubled as a
  # string value needs, and % doubled as a field code needs.
  command=$(printf '%s\n' "$here/play.sh" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')
  icon=$(printf '%s\n' "$here/icon.png" | sed -e 's/\\/\\\\/g')
  mkdir -p "$apps" &&
    printf '[Desktop Entry]\nType=Application\nName=%s\nComment=A tactical role-playing game\nExec="%s"\nIcon=%s\nTerminal=false\nCategories=Game;StrategyGame;\n' \
      )sh" + ShellQuoted(EntryValue(title.empty() ? name : title)) + R"sh( "$command" "$icon" >"$entry.tmp" &&
    mv -f "$entry.tmp" "$entry" || exit 1
  echo "$entry"
  exit 0
fi
LD_LIBRARY_PATH="$here/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
FONTCONFIG_FILE="$here/fonts/fonts.conf"
export LD_LIBRARY_PATH FONTCONFIG_FILE
exec "$here/dravenfold-game" "$@"
)sh";
}

std::string FontConfigText() {
  // FONTCONFIG_FILE replaces the system's configuration, so that one is included here to keep the
  // player's own fonts available, and its absence is tolerated. The relative prefix makes "." the
  // folder of this file, wherever the bundle is moved.
  return "<?xml version=\"1.0\"?>\n"
         "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         "<fontconfig>\n"
         "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
         "  <dir prefix=\"relative\">.</dir>\n"
         "</fontconfig>\n";
}

std::string PlayerReadmeText(const std::string& utf8Name, const std::string& utf8Title) {
  // The literals are CP932, as every literal of the program: the text is put together in CP932
  // and written in UTF-8.
  const std::string name = Utf8ToCp932(utf8Name);
  const std::string title = Utf8ToCp932(utf8Title);
  // Converting the finished text once is why both arguments were turned into CP932 above: UTF-8
  // bytes mixed into it would be garbled here. `name` is the folder under the data directory in
  // each of the save paths given to the player.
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
         "■ メニュー\n"
         "./play.sh --add-to-menu でデスクトップのメニューにゲームを (icon.png のアイコンで) 加えます。\n"
         "フォルダを移したときはもう一度実行してください。\n"
         "\n"
         "■ ライセンス\n"
         "ゲームに入っているライブラリの著作権と使用許諾は lib/copyright/ に、フォントのものは fonts/ にあります。\n"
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
         "Menu\n"
         "./play.sh --add-to-menu puts the game into the desktop's menu, with icon.png as its icon.\n"
         "Run it again after moving the folder.\n"
         "\n"
         "Licences\n"
         "The copyright and licence of each library the game carries are in lib/copyright/, the\n"
         "font's in fonts/.\n");
}

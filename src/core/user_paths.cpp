// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/user_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <vector>

namespace kivra {

namespace {

// The home folder of a named user, empty when there is no such user.
QString HomeOfUser(const QString& user) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  const QByteArray name = user.toLocal8Bit();
  if (getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return {};
  return QString::fromLocal8Bit(found->pw_dir);
}

}  // namespace

std::string ExpandUserPath(const std::string& typed) {
  const QString text = QString::fromStdString(typed).trimmed();
  if (text.isEmpty()) return {};
  QString path = text;
  if (text.startsWith('~')) {
    const qsizetype slash = text.indexOf('/');
    const QString user = text.mid(1, slash < 0 ? -1 : slash - 1);
    const QString home = user.isEmpty() ? QDir::homePath() : HomeOfUser(user);
    // An unknown "~name" is a name like any other, in the home folder.
    if (!home.isEmpty()) path = home + (slash < 0 ? QString() : text.mid(slash));
  }
  if (QDir::isRelativePath(path)) path = QDir::homePath() + '/' + path;
  return QDir::cleanPath(path).toStdString();
}

}  // namespace kivra

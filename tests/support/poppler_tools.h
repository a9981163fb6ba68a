// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading PDF documents back with poppler's tools (poppler-utils, installed
// by scripts/setup-deps --tests); a tool that cannot be run fails the test.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <string>

namespace kivra::test {

// What the tool prints on stdout. A complaint about the document on stderr
// fails the test too: the tools read on past many faults.
inline std::string PopplerTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed (poppler-utils: scripts/setup-deps --tests): "
                  << p.readAllStandardError().toStdString();
    return {};
  }
  const QByteArray complaints = p.readAllStandardError();
  if (!complaints.isEmpty())
    ADD_FAILURE() << program.toStdString() << ": " << complaints.toStdString();
  return p.readAllStandardOutput().toStdString();
}

inline std::string PdfInfo(const std::string& pdf) {
  return PopplerTool("pdfinfo", {QString::fromStdString(pdf)});
}

// The page count of pdfinfo's report, -1 when it has none.
inline int PdfPageCount(const std::string& info) {
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromStdString(info));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "Page size:       768 x 576 pts" as its two numbers.
inline QSizeF PdfPageSize(const std::string& info) {
  const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")
                     .match(QString::fromStdString(info));
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace kivra::test

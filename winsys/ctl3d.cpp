/*
 * Switches the application between the Fusion style and the style it had before. Registering
 * remembers the old style, and applying, recolouring and restoring work only while registered.
 */
#include "winsys/ctl3d.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace orbicula::winsys {
namespace {
bool g_registered = false;
QString g_previous;
}  // namespace

bool Ctl3dRegister() {
  if (!QApplication::instance()) return false;
  if (!QStyleFactory::keys().contains(QStringLiteral("Fusion"), Qt::CaseInsensitive)) return false;
  // Saved on the first registration only; a repeated call could otherwise record Fusion itself as
  // the style to restore.
  if (!g_registered) g_previous = QApplication::style()->name();
  g_registered = true;
  return true;
}

bool Ctl3dAutoSubclass() {
  if (!g_registered) return false;
  QApplication::setStyle(QStringLiteral("Fusion"));
  return true;
}

void Ctl3dColorChange() {
  if (g_registered) QApplication::setPalette(QApplication::style()->standardPalette());
}

void Ctl3dUnregister() {
  if (!g_registered) return;
  g_registered = false;
  if (QApplication::instance())
    QApplication::setStyle(g_previous.isEmpty() ? QStringLiteral("Windows") : g_previous);
}

bool Ctl3dRegistered() { return g_registered; }

}  // namespace orbicula::winsys

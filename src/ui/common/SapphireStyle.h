#pragma once

#include <QString>

class QApplication;

// The visual style "Sapphire Kamri": calm sapphire-blue accents on a light background, built on
// `baseStyle`. Returns an empty text on success, else the message to show (start-up goes on).
QString applySapphireKamri(QApplication &app, const QString &baseStyle = QStringLiteral("Fusion"));

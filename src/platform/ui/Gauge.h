#pragma once

#include <QProgressBar>

namespace platform::ui {

// A progress bar that writes its percentage followed by a suffix ("45% tavo_kredit"), the way
// the long loops show which table they are working on. Hidden, it keeps its room in the layout.
class Gauge final : public QProgressBar
{
    Q_OBJECT
public:
    explicit Gauge(QWidget *parent = nullptr);

    void setSuffix(const QString &suffix);
    const QString &suffix() const { return m_suffix; }
    void setMaxValue(int max);
    int maxValue() const { return maximum(); }
    void setProgress(int progress);
    int progress() const { return value(); }
    void addProgress(int step = 1);
    QString text() const override;

private:
    QString m_suffix = QStringLiteral("%");
};

} // namespace platform::ui

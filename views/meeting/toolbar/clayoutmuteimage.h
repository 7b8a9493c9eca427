#pragma once

#include <QString>
#include <QWidget>

// The microphone icon of the microphone button: the muted icon, or the live icon with the local input level
// filled in from the full-level icon while the microphone is on.
class CLayoutMuteImage : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutMuteImage(QWidget *parent = nullptr);

    // muted, unmuted and full-level icon paths.
    void setImages(const QString &muted, const QString &unmuted, const QString &full);
    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setHovered(bool hovered);
    bool isHovered() const { return m_bHovered; }

    // The first row of the full-level icon drawn for a level (-20 silence .. 20 loudest) in a widget of that
    // height; the height itself when nothing is drawn.
    static int levelTop(int level, int height);

signals:
    void clicked();

public slots:
    void slotAudioVolumeInfoChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_muted;
    QString m_unmuted;
    QString m_full;
    bool m_bChecked = false;
    bool m_bHovered = false;
};

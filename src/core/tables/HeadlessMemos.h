#pragma once

#include "core/tables/CommentEditor.h"

// The comment memos and the write-behind timer with no window: the memos keep their texts and the
// timer only remembers whether it was started. Nobody types, so nothing is ever pending.
class HeadlessMemos : public CommentMemos, public OneShotTimer
{
public:
    QString memoText(CommentMemo memo) override { return m_texts[int(memo)]; }
    void setMemoText(CommentMemo memo, const QString &text) override { m_texts[int(memo)] = text; }

    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    QString m_texts[3];
    bool m_active = false;
};

#include "platform/report/reportseam.h"

#include <deque>

namespace {

struct SeamState {
    bool recording = false;
    QList<ReportSeam::Record> records;
    std::deque<bool> printAnswers;
};

SeamState &seam()
{
    static SeamState state;
    return state;
}

} // namespace

namespace ReportSeam {

void StartRecording()
{
    seam() = SeamState();
    seam().recording = true;
}

void StopRecording()
{
    seam().recording = false;
    seam().printAnswers.clear();
}

bool Recording()
{
    return seam().recording;
}

const QList<Record> &Records()
{
    return seam().records;
}

void Clear()
{
    seam().records.clear();
}

void ScriptPrintDialogs(const QList<bool> &answers)
{
    for (bool answer : answers)
        seam().printAnswers.push_back(answer);
}

void Add(const Record &record)
{
    seam().records.append(record);
}

bool NextPrintAnswer()
{
    SeamState &s = seam();
    if (s.printAnswers.empty())
        return true;
    const bool answer = s.printAnswers.front();
    s.printAnswers.pop_front();
    return answer;
}

} // namespace ReportSeam

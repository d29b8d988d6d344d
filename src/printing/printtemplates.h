#pragma once

#include "shell/documentheader.h"

#include <QString>

// The template files of the vouchers and blank forms, by the paper mode stra2:
//
//   paper mode                  outbound    inbound     blank form
//   "Y" 三等份                  sdg.rmf     sdgr.rmf    sdgk_z.rmf
//   "N" 二等份                  sdg3.rmf    sdgr3.rmf   sdg3_kz.rmf
//   "k" 仅打三行(A4三等份)      sdgk.rmf    sdgrk.rmf   sdgk_k.rmf
//
// Both choices compare the mode's text exactly, each in its own order: a voucher takes the
// "k" files for "k", the "Y" files for "Y" and the "N" files for anything else; a blank form
// takes the "Y" file for "Y", the "N" file for "N" and the "k" file for anything else.
QString VoucherTemplateFile(const QString &paperMode, DocumentKind kind);
QString BlankFormTemplateFile(const QString &paperMode);

// Full path of a template in the folder "report" beside the program.
QString ReportTemplatePath(const QString &fileName);

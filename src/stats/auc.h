#pragma once

#include <span>

namespace velmora {

// The area under the ROC curve of cases against controls,
// P(case > control) + P(case = control) / 2, with DeLong's standard error
// and the normal interval at the level asked for, cut to [0, 1], as
// pROC's ci.auc(method = "delong") gives them. Both sets need two values.
struct auc_interval {
    double auc = 0.0;
    double se = 0.0;
    double low = 0.0;
    double high = 0.0;
};

auc_interval delongauc(std::span<const double> cases, std::span<const double> controls, double level);

}  // namespace velmora

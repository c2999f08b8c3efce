#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "estimate/modeldensity.h"
#include "numeric/onebased.h"

namespace velmora {
namespace {

// model[1..n] at centres[1..n] (index 0 unused), with the table checked and
// released as the driver would.
std::vector<double> model_at(const std::vector<double>& centres, double lambda)
{
    const int n = (int)centres.size() - 1;
    std::vector<double> model(centres.size(), -1.0);
    double* de_table = modeldensity(centres.data(), n, lambda, model.data());
    EXPECT_EQ(de_table[0], 76805.0);
    EXPECT_EQ(de_table[1], 150.0);
    release_vector(de_table, 1, de_table_len);
    return model;
}

// At x = 0 the integral is exp(1.5 lambda^2) / sqrt(2 pi). Small lambda makes
// the integrand a narrow peak near s = 1 that may use every level of the
// table; large lambda a wide one.
TEST(ModelDensity, ClosedFormAtZero)
{
    EXPECT_NEAR(std::exp(1.5 * 0.25) * 0.3989422804014327, 0.580457592912292, 1e-15);
    EXPECT_NEAR(std::exp(1.5) * 0.3989422804014327, 1.787935257770844, 1e-15);
    for (double lambda : {0.05, 0.25, 0.5, 1.0, 1.5}) {
        const double exact = std::exp(1.5 * lambda * lambda) * 0.3989422804014327;
        const std::vector<double> model = model_at({0.0, 0.0}, lambda);
        EXPECT_NEAR(model[1], exact, 1e-15 * exact) << "lambda " << lambda;
    }
}

TEST(ModelDensity, SymmetricInX)
{
    const std::vector<double> centres = {0.0, -7.25, -1.5, -0.3, 0.3, 1.5, 7.25};
    const std::vector<double> model = model_at(centres, 0.5);
    for (int k = 1; k <= 3; k++) {
        EXPECT_EQ(model[k], model[7 - k]) << "x = " << centres[7 - k];
        EXPECT_GT(model[k], 0.0);
    }
    EXPECT_GT(model[3], model[2]);
    EXPECT_GT(model[2], model[1]);
}

// The mixture is a density with variance 1.
TEST(ModelDensity, NormalisedWithUnitVariance)
{
    const double dx = 0.02;
    const int n = 6001;
    std::vector<double> centres(n + 1, 0.0);
    for (int k = 1; k <= n; k++)
        centres[k] = -60.0 + (k - 1) * dx;
    const std::vector<double> model = model_at(centres, 0.5);

    double mass = 0.0;
    double second = 0.0;
    for (int k = 1; k <= n; k++) {
        mass += model[k] * dx;
        second += centres[k] * centres[k] * model[k] * dx;
    }
    EXPECT_NEAR(mass, 1.0, 1e-6);
    EXPECT_NEAR(second, 1.0, 1e-6);
}

// Without spread in the standard deviation the model is the standard normal
// density, formed exactly so.
TEST(ModelDensity, LambdaZeroIsStandardNormal)
{
    const std::vector<double> centres = {0.0, -3.5, -1.0, 0.0, 0.125, 2.0, 40.0};
    const std::vector<double> model = model_at(centres, 0.0);
    for (int k = 1; k < (int)centres.size(); k++) {
        const double x = centres[k];
        EXPECT_EQ(model[k], std::exp(-(x * x) / 2.0) * 0.3989422804014327) << "x = " << x;
    }
}

// A bin count below 1 computes nothing, but the table is built all the same.
TEST(ModelDensity, NoBinsLeavesModelAlone)
{
    const double centres[3] = {0.0, 0.5, 1.0};
    for (int bin_count : {0, -4}) {
        double model[3] = {-1.0, -1.0, -1.0};
        double* de_table = modeldensity(centres, bin_count, 0.5, model);
        EXPECT_EQ(de_table[0], 76805.0);
        release_vector(de_table, 1, de_table_len);
        for (double m : model)
            EXPECT_EQ(m, -1.0);
    }
}

}  // namespace
}  // namespace velmora

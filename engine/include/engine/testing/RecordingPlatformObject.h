// A platform object for tests: it answers every method, records each call with its arguments, and
// returns the result set for that method (null otherwise) or runs a handler the test gives.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/PlatformObject.h"

namespace engine {

class RecordingPlatformObject : public PlatformObject {
public:
    struct Call {
        std::string method;
        ValueVector args;
    };

    // Makes the object and registers it under `name`.
    static RecordingPlatformObject* createRegistered(const std::string& name);
    static RecordingPlatformObject* create(const std::string& name);

    void setResult(const std::string& method, const Value& result);
    bool hasMethod(const std::string&) const override { return true; }
    Value call(const std::string& method, const ValueVector& args = {}) override;

    const std::vector<Call>& getCalls() const { return calls_; }
    std::size_t countCalls(const std::string& method) const;
    // The arguments of the last call of `method`, or an empty list.
    ValueVector lastArgs(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    ValueMap results_;
};

}  // namespace engine

/*
 * Answers whether an owner still lives by reading a weakly held flag.
 */
#include "framework/life_token.h"

#include <utility>

namespace fw {

LifeToken::LifeToken(std::weak_ptr<const bool> flag) : m_flag(std::move(flag)) {}

bool LifeToken::alive() const
{
    auto flag = m_flag.lock();
    return flag && *flag;
}

} // namespace fw

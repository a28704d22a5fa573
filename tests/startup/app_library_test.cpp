#include "platform_error.h"

#include <QCoreApplication>
#include <QLibrary>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeinfo>

// App is built with hidden symbols, yet it catches by type the errors that the
// host's plug-ins throw. Where the runtime matches a catch by the address of
// the type information, App must use the one copy the whole process shares:
// it exports the type information of every platform error it catches.
TEST(AppLibrary, ExportsTheTypeOfThePlatformErrorsItCatches)
{
    QLibrary app(QCoreApplication::applicationDirPath() + QStringLiteral("/App"));
    ASSERT_TRUE(app.load()) << app.errorString().toStdString();
    for (const std::type_info* type :
         {&typeid(platform::PlatformError), &typeid(platform::AuthError), &typeid(platform::FunctionsError),
          &typeid(platform::ConnectionError), &typeid(platform::GoogleSignInError)}) {
        // The Itanium ABI's symbol of a type's information: "_ZTI" and the mangled type name.
        const std::string symbol = std::string("_ZTI") + type->name();
        const auto* exported = reinterpret_cast<const std::type_info*>(
            reinterpret_cast<std::uintptr_t>(app.resolve(symbol.c_str())));
        ASSERT_NE(exported, nullptr) << symbol;
        EXPECT_EQ(*exported, *type);
    }
}

# Build-time settings of the application. None of them is a secret kept in the
# source: every value comes from the CMake cache, with harmless defaults.
# With TALVORIN_FIREBASE_PROJECT_ID empty the cloud back-end is not initialised
# and the application runs offline.
set(TALVORIN_FIREBASE_API_KEY "" CACHE STRING "Firebase web API key")
set(TALVORIN_FIREBASE_APP_ID "" CACHE STRING "Firebase application id")
set(TALVORIN_FIREBASE_MESSAGING_SENDER_ID "" CACHE STRING "Firebase messaging sender id")
set(TALVORIN_FIREBASE_PROJECT_ID "" CACHE STRING "Firebase project id (empty: offline)")
set(TALVORIN_FIREBASE_STORAGE_BUCKET "" CACHE STRING "Firebase storage bucket")
set(TALVORIN_FIREBASE_ANDROID_CLIENT_ID "" CACHE STRING "OAuth client id for Android")
set(TALVORIN_FIREBASE_IOS_CLIENT_ID "" CACHE STRING "OAuth client id for Apple platforms (GoogleService-Info CLIENT_ID)")
set(TALVORIN_FIREBASE_IOS_BUNDLE_ID "" CACHE STRING "Apple bundle id")
set(TALVORIN_GOOGLE_SERVER_CLIENT_ID "" CACHE STRING "Google Sign-In server client id")
set(TALVORIN_GOOGLE_DESKTOP_CLIENT_ID "" CACHE STRING "OAuth client id of the desktop (installed app) flow")
set(TALVORIN_GOOGLE_DESKTOP_CLIENT_SECRET "" CACHE STRING "OAuth client secret of the desktop flow")
set(TALVORIN_GOOGLE_AUTH_ENDPOINT "https://accounts.google.com/o/oauth2/v2/auth" CACHE STRING "OAuth authorisation endpoint")
set(TALVORIN_GOOGLE_TOKEN_ENDPOINT "https://oauth2.googleapis.com/token" CACHE STRING "OAuth token endpoint")
set(TALVORIN_SUPPORT_EMAIL "support@talvorin.app" CACHE STRING "Support e-mail address")
set(TALVORIN_LANDING_URL "https://talvorin.app" CACHE STRING "Landing page")
set(TALVORIN_WEB_BASE_URL "https://app.talvorin.app" CACHE STRING "Web host of the privacy, terms and verification pages")
set(TALVORIN_BUILD_NUMBER "1" CACHE STRING "Build number shown with the version")

configure_file(${CMAKE_SOURCE_DIR}/app/core/platform/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)

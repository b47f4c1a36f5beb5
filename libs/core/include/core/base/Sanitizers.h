#pragma once
// Whether this build runs under AddressSanitizer (and so its leak checker), however the compiler
// says so: g++ defines __SANITIZE_ADDRESS__, clang answers __has_feature(address_sanitizer). A
// target told that its build is sanitized (GRELL_SANITIZED_BUILD) whose compiler says neither
// stops here, instead of compiling its sanitizer-only code away without a word.

#if defined(__SANITIZE_ADDRESS__)
#define GRELL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRELL_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(GRELL_ADDRESS_SANITIZER)
#define GRELL_ADDRESS_SANITIZER 0
#endif

#if defined(GRELL_SANITIZED_BUILD) && !GRELL_ADDRESS_SANITIZER
#error "the build is configured with AddressSanitizer, but the compiler does not say that it is on"
#endif

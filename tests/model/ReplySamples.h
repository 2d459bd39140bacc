#pragma once

// Small good replies of the backend, one per kind of record, that the tests bend into bad ones.
// (Kept out of the test's own file: moc does not parse multi-line raw string literals.)
namespace kelvatra::test::samples {
extern const char* const HomeReply;
extern const char* const AgentReply;
extern const char* const SignsReply;
extern const char* const CategoriesReply;
extern const char* const VideoReply;
extern const char* const MoviesReply;
extern const char* const SkillsReply;
} // namespace kelvatra::test::samples

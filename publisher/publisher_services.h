#pragma once
// The publisher's part of the start-up: the hooks of QM2::services that core reads of the platform
// (the user-interface language of a first start).
namespace publisher {
// Fills the publisher's hooks of QM2::services and reads the shipped publisher settings; called when
// the main scene is built.
void RegisterPublisherServices();
}  // namespace publisher
